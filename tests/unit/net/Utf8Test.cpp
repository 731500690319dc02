#include "net/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#define FFFD "\xEF\xBF\xBD"

TEST(Utf8Test, SubstituiCadaSubparteMaximaInvalida) {
    const struct {
        std::string Entrada;
        std::string Esperado;
    } casos[] = {
        {"", ""},
        {"Korvane 1.2", "Korvane 1.2"},
        {"vers\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80",
         "vers\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},  // highest code points
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\x80", FFFD},                             // lone continuation
        {"\xFF\xFE", FFFD FFFD},                    // never valid
        {"\xC0\xAF", FFFD FFFD},                    // overlong '/'
        {"\xE0\x80\xAF", FFFD FFFD FFFD},           // overlong, caught at the second byte
        {"\xED\xA0\x80", FFFD FFFD FFFD},           // surrogate
        {"\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},  // above U+10FFFF
        {"\xF5\x80", FFFD FFFD},
        {"\xE2\x82", FFFD},  // truncated at the end: one subpart
        {"\xF0\x9F\x98", FFFD},
        {"\xE2\x82"
         "A",
         FFFD "A"},  // the byte that breaks it is kept
        {"\xC3\xC3\xA3", FFFD "\xC3\xA3"},
        // Past the first blocks the fast check reads at once.
        {std::string(200, 'a') + "\xC3\xA3\x80", std::string(200, 'a') + "\xC3\xA3" FFFD},
        // The example the Unicode Standard gives for this policy.
        {"a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         "a" FFFD FFFD FFFD "b" FFFD "c" FFFD FFFD "d"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(CorrigirUtf8(caso.Entrada), caso.Esperado)
            << ::testing::PrintToString(caso.Entrada);
    }
}

}  // namespace
