// What a combo box's directory fill keeps of a folder's entries, shared by the Windows and
// POSIX listings so that both filter alike.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether an entry with `entryAttributes` (the kDdl bits it carries: kDdlReadOnly,
// kDdlHidden, kDdlSystem, kDdlArchive, kDdlDirectory) is listed for `requested`:
// - a folder needs kDdlDirectory;
// - a hidden or system entry, folder or file, needs kDdlHidden or kDdlSystem as well;
// - a read-only file needs kDdlReadOnly; the archive mark never keeps a file out;
// - with kDdlExclusive, ordinary files are dropped: a file is listed only when it carries
//   at least one requested attribute (and nothing it would otherwise need asked for).
bool ListingIncludes(unsigned entryAttributes, unsigned requested);

// Whether a name found in a folder is listed at all: not with a control character (a line
// break would split the one text line it is written as: a batch list line, the timedemo
// script's demoplay line) nor with a '?' (which starts an option in the game's map address).
// Windows holds no such name; listings elsewhere leave them out.
bool IsListableName(std::string_view name);

// The text an entry is listed as: the bare name of a file, "[name]" for a folder.
std::string ListingName(std::string_view name, bool directory);

// A pattern split at its last separator (any character of `separators`): the folder to
// list (with its trailing separator; "." when the pattern names none) and the wildcard.
struct ListingPattern {
  std::string folder;
  std::string wildcard;
};
ListingPattern SplitListingPattern(std::string_view pattern, std::string_view separators);

}  // namespace platform
