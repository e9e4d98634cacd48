// TCharToD in the dynamic symbol table: the object-wrapper edition offers the
// parser under its C++ name, and that symbol is the working parser; the
// plain-glue edition keeps it to itself.
#include <gtest/gtest.h>

#include "editions.h"
#include "module_loader.h"

namespace {

constexpr const char* kMangledName = "_Z8TCharToDPKDsPd";  // TCharToD(char16_t const*, double*)
using TCharToDFunction = void (*)(const char16_t*, double*);

TEST(TCharToDExport, ObjectWrapperEditionOffersTheWorkingParser) {
    vthost::LoadedModule module(vthost::bundlePath(kEditions[1].bundle), true);
    ASSERT_TRUE(module.ok()) << module.error();
    auto parse = reinterpret_cast<TCharToDFunction>(module.symbol(kMangledName));
    ASSERT_NE(parse, nullptr);

    struct Case {
        const char16_t* text;
        double value;
    } cases[] = {{u"500", 500}, {u"12.345", 12.345}, {u"-.5", -0.5}, {u"1e3", 1}, {u"", 0}};
    for (const Case& c : cases) {
        double value = -123.0;
        parse(c.text, &value);
        EXPECT_EQ(value, c.value);
    }
}

TEST(TCharToDExport, PlainGlueEditionKeepsItHidden) {
    vthost::LoadedModule module(vthost::bundlePath(kEditions[0].bundle), true);
    ASSERT_TRUE(module.ok()) << module.error();
    EXPECT_EQ(module.symbol(kMangledName), nullptr);
    EXPECT_EQ(module.symbol("TCharToD"), nullptr);
}

}  // namespace
