// Scene files set cameras, grids and scroll views through their fields: what is read, and what
// is refused with the reason.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"

namespace {

using namespace engine;

struct FieldCase {
    const char* name;
    // Picks the class to read into. A name other than "Camera" or "GridLayoutGroup" is taken as
    // ScrollRect.
    const char* type;
    const char* field;
    // JSON text, parsed before the field's reader sees it.
    const char* value;
    // A part of the expected message, not the whole of it.
    const char* refusal;  // empty: read
};

class ViewFields : public ::testing::TestWithParam<FieldCase> {};

// Reads one field into a fresh default object through the field table of its type. The object is
// then dropped, so the cases check acceptance and not the stored value.
template <class T>
void ReadInto(const char* field, const json& value) {
    T t;
    LoadContext ctx(nullptr);
    const FieldInfo* info = FieldsOf<T>().Find(field);
    // A failed assertion leaves only this function, without an exception. In a refusal case the
    // caller then goes on to report that the value was read.
    ASSERT_NE(info, nullptr) << field;
    info->read(&t, value, ctx);
}

TEST_P(ViewFields, AreReadOrRefusedWithTheReason) {
    const FieldCase& c = GetParam();
    json value = json::parse(c.value);
    auto read = [&] {
        std::string type = c.type;
        if (type == "Camera") ReadInto<Camera>(c.field, value);
        else if (type == "GridLayoutGroup") ReadInto<GridLayoutGroup>(c.field, value);
        else ReadInto<ScrollRect>(c.field, value);
    };
    if (std::string(c.refusal).empty()) {
        EXPECT_NO_THROW(read());
        return;
    }
    try {
        read();
        // Reached only when no exception came, which fails a refusal case.
        ADD_FAILURE() << "read " << c.value;
    } catch (const FieldError& e) {
        // Other exception types are not caught here, so googletest reports them as failures of the
        // case.
        EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
}

// The limits are tried from both sides where it matters: clearFlags reads 2 and 4 but refuses 1
// and 0, while -1 is a good cullingMask and a bad movementType.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewFields,
    ::testing::Values(FieldCase{"Viewport", "Camera", "rect", "[0, 0.5, 1, 0.5]", ""},
                      FieldCase{"ViewportOfThreeNumbers", "Camera", "rect", "[0, 0.5, 1]", "[x, y, width, height]"},
                      FieldCase{"ViewportOfNegativeWidth", "Camera", "rect", "[0, 0, -1, 1]", "negative width or height"},
                      FieldCase{"ViewportHuge", "Camera", "rect", "[0, 0, 1e9, 1]", "out of range"},
                      FieldCase{"EveryLayer", "Camera", "cullingMask", "-1", ""},
                      FieldCase{"ClearSolidColor", "Camera", "clearFlags", "2", ""},
                      FieldCase{"ClearUnknown", "Camera", "clearFlags", "1", "number out of range (2 to 4)"},
                      FieldCase{"Padding", "GridLayoutGroup", "padding", "[20, 20, 10, 0]", ""},
                      FieldCase{"PaddingOfTwo", "GridLayoutGroup", "padding", "[20, 20]", "[left, right, top, bottom]"},
                      FieldCase{"PaddingFraction", "GridLayoutGroup", "padding", "[1.5, 0, 0, 0]", "whole number"},
                      FieldCase{"ConstraintUnknown", "GridLayoutGroup", "constraint", "3", "number out of range (0 to 2)"},
                      FieldCase{"MovementClamped", "ScrollRect", "movementType", "2", ""},
                      FieldCase{"MovementUnknown", "ScrollRect", "movementType", "-1", "number out of range (0 to 2)"},
                      FieldCase{"ClearBelowTheFirstValue", "Camera", "clearFlags", "0", "number out of range (2 to 4)"},
                      FieldCase{"ClearNothing", "Camera", "clearFlags", "4", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
