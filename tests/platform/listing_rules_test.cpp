// The rules both listings share: wildcard matching, attribute filtering, pattern split.
#include "platform/listing_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"

namespace {

using namespace platform;

// Letters fold for ASCII only, "*" matches any run including an empty one, and "?" matches exactly
// one character. A leading dot and square brackets have no special meaning.
TEST(WildcardTest, Matches) {
  struct Case {
    const char* pattern;
    const char* name;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"*.ut2", "X.UT2", true},
      {"*.UT2", "dm-rankin.ut2", true},
      {"*.ut2", "x.ut2x", false},
      {"*.ut2", "ut2", false},
      {"*.ut2", ".ut2", true},
      {"?.ut2", "ab.ut2", false},
      {"?.ut2", "a.ut2", true},
      {"??", "a", false},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbYcZ", false},
      {"a*b*c", "abcbc", true},
      {"*a", "bba", true},
      {"*", "", true},
      {"", "", true},
      {"", "a", false},
      {"?", "", false},
      {"**", "x", true},
      {"*?*", "", false},
      {"*.*", "..", true},
      {"*", ".", true},
      {"DM-*", "dm-Antalus.ut2", true},
      {"[x]", "[X]", true},
      {"\xc9*", "\xe9t\xe9", false},  // only ASCII letters fold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.expected) << c.pattern << " / " << c.name;
  }
}

TEST(WildcardTest, ManyStarsOnALongNameStillFinish) {
  // Naive backtracking needs about name^stars steps here; this one finishes at once.
  std::string name(20000, 'a');
  // The name holds no "b", so every way of spreading the twelve stars must fail. The matcher must
  // reach that answer without trying each one.
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*a*a*a*a*b", name));
  EXPECT_TRUE(WildcardMatch("*a*a*a*a*a*a*a*a*a*a*a*a*", name));
  EXPECT_TRUE(WildcardMatch("*a*a*a*a*a*a*a*a*a*a*a*a*b", name + "b"));
}

TEST(ListingRulesTest, AttributeFilter) {
  // A plain file with no marks at all.
  constexpr unsigned kFile = 0;
  struct Case {
    unsigned entry;
    unsigned requested;
    bool expected;
  };
  // The archive mark is ignored. Every other mark an entry has must be requested, except read-only
  // on a folder. With kDdlExclusive, the entry must also carry at least one requested mark, so an
  // unmarked file is never listed.
  const std::vector<Case> cases = {
      {kFile, 0, true},
      {kDdlArchive, 0, true},  // the archive mark never keeps a file out
      {kDdlReadOnly, 0, false},
      {kDdlReadOnly, kDdlReadOnly | kDdlDirectory, true},
      {kDdlReadOnly | kDdlArchive, kDdlReadOnly, true},
      {kDdlHidden, kDdlReadOnly, false},
      {kDdlReadOnly | kDdlHidden, kDdlReadOnly, false},  // every mark must be asked for
      {kDdlReadOnly | kDdlHidden, kDdlReadOnly | kDdlHidden, true},
      {kDdlSystem, kDdlHidden, false},
      {kDdlSystem, kDdlSystem, true},
      {kDdlDirectory, 0, false},
      {kDdlDirectory, kDdlDirectory, true},
      {kDdlDirectory | kDdlReadOnly, kDdlDirectory, true},  // read-only folders are folders
      {kDdlDirectory | kDdlHidden, kDdlDirectory, false},
      {kDdlDirectory | kDdlHidden | kDdlSystem, kDdlDirectory | kDdlHidden, false},
      {kDdlDirectory | kDdlHidden, kDdlDirectory | kDdlHidden, true},
      {kFile, kDdlExclusive | kDdlReadOnly, false},
      {kDdlArchive, kDdlExclusive | kDdlReadOnly, false},
      {kDdlReadOnly, kDdlExclusive | kDdlReadOnly, true},
      {kDdlArchive, kDdlExclusive | kDdlArchive, true},
      {kDdlReadOnly | kDdlArchive, kDdlExclusive | kDdlArchive, false},
      {kFile, kDdlExclusive | kDdlDirectory, false},
      {kDdlDirectory, kDdlExclusive | kDdlDirectory, true},
      {kFile, kDdlExclusive, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListingIncludes(c.entry, c.requested), c.expected)
        << "entry " << c.entry << ", requested " << c.requested;
  }
}

// Folder names are shown in brackets, which is how the directory listings print "[.]" and
// "[Sub.ut2]".
TEST(ListingRulesTest, NamesAndPatternSplit) {
  EXPECT_EQ(ListingName("Maps", true), "[Maps]");
  EXPECT_EQ(ListingName("DM-Rankin.ut2", false), "DM-Rankin.ut2");
  for (std::string_view name :
       {"DM-Rankin.ut2", "CTF-Face [2] (old).ut2", "\xc3\xa9", "a \"b\" \\ | * : < >", "\x7f"}) {
    EXPECT_TRUE(IsListableName(name)) << name;
  }
  // Control characters below 0x20 and "?" make a name unlistable; DEL (0x7f) and non-ASCII bytes
  // do not.
  for (std::string_view name : {"a\nb", "a\rb", "\x1f", "a\tb", "a?b", "?"}) {
    EXPECT_FALSE(IsListableName(name)) << name;
  }

  struct Case {
    const char* pattern;
    const char* separators;
    const char* folder;
    const char* wildcard;
  };
  // The split happens at the last of the given separators, and the folder keeps that separator.
  // With no separator, the folder is ".". A trailing separator leaves an empty wildcard. A
  // separator not in the given set stays part of the name, as in the last case.
  const std::vector<Case> cases = {
      {"/g/Maps/*.ut2", "/", "/g/Maps/", "*.ut2"},
      {"*.ut2", "/", ".", "*.ut2"},
      {"/*.ut2", "/", "/", "*.ut2"},
      {"/g/Maps/", "/", "/g/Maps/", ""},
      {"C:\\G/Maps\\*.ut2", "\\/", "C:\\G/Maps\\", "*.ut2"},
      {"C:\\G/Maps\\*.ut2", "/", "C:\\G/", "Maps\\*.ut2"},
  };
  for (const Case& c : cases) {
    ListingPattern split = SplitListingPattern(c.pattern, c.separators);
    EXPECT_EQ(split.folder, c.folder) << c.pattern;
    EXPECT_EQ(split.wildcard, c.wildcard) << c.pattern;
  }
}

}  // namespace
