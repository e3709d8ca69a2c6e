// Libraries the game opens only when it first needs them: a function found is the library's own,
// and what is missing is said once, naming the file and what to install.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/files/SharedLibrary.h"

namespace {

using engine::files::SharedLibrary;

TEST(SharedLibrary, AFoundFunctionIsTheLibrarysOwn) {
    SharedLibrary libc("libc.so.6", "libc");
    decltype(&std::strlen) length = nullptr;
    libc.Resolve(length, "strlen");
    ASSERT_NE(length, nullptr) << libc.error();
    EXPECT_EQ(length("crossroads"), 10u);
    EXPECT_EQ(libc.error(), "");
}

TEST(SharedLibrary, TheFirstMissingFunctionIsWhatTheErrorSaysAndLaterOnesAreNotLookedUp) {
    SharedLibrary libc("libc.so.6", "libc");
    decltype(&std::strlen) missing = nullptr, found = nullptr;
    libc.Resolve(missing, "no_such_function_here");
    libc.Resolve(found, "strlen");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(libc.error(), "libc.so.6 has no no_such_function_here (too old a libc?)");
}

TEST(SharedLibrary, ALibraryThatIsNotThereNamesThePackageToInstall) {
    SharedLibrary absent("libcrossroads-absent.so.7", "crossroads-absent");
    decltype(&std::strlen) function = nullptr;
    absent.Resolve(function, "strlen");
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(absent.error().rfind("libcrossroads-absent.so.7 cannot be loaded (", 0), 0u) << absent.error();
    EXPECT_NE(absent.error().find("); this needs the crossroads-absent package"), std::string::npos) << absent.error();
}

}  // namespace
