// The worn list as JSON text, in the shape of the reference vectors:
// [{"slot": N, "id": "..."}], with null for a null record or id.
#pragma once

#include <string>
#include <string_view>

#include "meta/costumes/CostumeList.h"

namespace tool {

std::string CostumeListToJson(const CostumeList& list);
// Throws ToolError naming the first entry that is not a record of that shape.
CostumeList CostumeListFromJson(std::string_view text);

}  // namespace tool
