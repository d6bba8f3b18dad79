/*
 * Checks the C++ wrapper from outside: stems by algorithm name and encoding, exceptions for
 * unknown choices, and ownership passing between stemmers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <vuverev/stemmer.hpp>

namespace {

TEST(CppInterface, StemsAndThrowsForWhatIsNotOffered) {
    vuverev::Stemmer sv("sv");
    EXPECT_EQ(sv.stem("pojkarna"), "pojk");
    EXPECT_EQ(sv.stem(""), "");
    vuverev::Stemmer latin("swedish", "ISO_8859_1");
    // One byte, 0xF6, is "ö" in ISO-8859-1; the hex escape ends there because "g" is no hex digit.
    EXPECT_EQ(latin.stem("\xF6gonen"), "\xF6gon");
    EXPECT_THROW(vuverev::Stemmer("klingon"), std::invalid_argument);
    EXPECT_THROW(vuverev::Stemmer("swedish", "KOI8_R"), std::invalid_argument);
    EXPECT_THROW(vuverev::Stemmer("swedish", "utf-8"), std::invalid_argument);
}

TEST(CppInterface, MovesOwnership) {
    vuverev::Stemmer a("swedish");
    vuverev::Stemmer b(std::move(a));
    EXPECT_EQ(b.stem("bilar"), "bil");
    // A moved-from stemmer must throw rather than stem, so this call on `a` is deliberate.
    EXPECT_THROW(a.stem("bilar"), std::logic_error);
    vuverev::Stemmer c("swedish", "ISO_8859_1");
    c = std::move(b);
    EXPECT_EQ(c.stem("bilar"), "bil");
    auto names = vuverev::Stemmer::algorithms();
    EXPECT_NE(std::find(names.begin(), names.end(), "swedish"), names.end());
}

}  // namespace
