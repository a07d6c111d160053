/*
 * Decides which folder entries a directory fill keeps and what text each is listed as, working
 * from attribute bits that each system's listing computes itself. A listing splits its pattern
 * here, drops names IsListableName rejects, filters the rest through ListingIncludes and formats
 * the kept ones with ListingName.
 */
#include "platform/listing_rules.h"

#include "platform/files.h"

namespace platform {

bool ListingIncludes(unsigned entryAttributes, unsigned requested) {
  constexpr unsigned kFileMarks = kDdlReadOnly | kDdlHidden | kDdlSystem | kDdlArchive;
  // A hidden read-only file asked for with kDdlReadOnly alone still needs kDdlHidden, so it is
  // left out.
  unsigned needed = entryAttributes & (kDdlHidden | kDdlSystem);
  if (entryAttributes & kDdlDirectory) {
    // A folder's read-only mark plays no part in whether it is listed.
    return (requested & kDdlDirectory) != 0 && (needed & ~requested) == 0;
  }
  needed |= entryAttributes & kDdlReadOnly;
  if ((needed & ~requested) != 0) return false;
  // An ordinary file carries no mark, so it is dropped here.
  if (requested & kDdlExclusive) return (entryAttributes & requested & kFileMarks) != 0;
  return true;
}

bool IsListableName(std::string_view name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '?') return false;
  }
  return true;
}

std::string ListingName(std::string_view name, bool directory) {
  if (!directory) return std::string(name);
  std::string bracketed = "[";
  bracketed += name;
  bracketed += ']';
  return bracketed;
}

ListingPattern SplitListingPattern(std::string_view pattern, std::string_view separators) {
  std::size_t last = pattern.find_last_of(separators);
  if (last == std::string_view::npos) return {".", std::string(pattern)};
  return {std::string(pattern.substr(0, last + 1)), std::string(pattern.substr(last + 1))};
}

}  // namespace platform
