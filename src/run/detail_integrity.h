// The check that the two fixed detail levels still run with the .ini files the benchmark
// was defined with: both files of the level are digested afresh before every map and
// compared with the digests held here.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class Host;
}

namespace run {

// The detail levels that are checked (m_nDetailLevel); Current Settings and Custom are not.
inline constexpr int kDetailHighPerformance = 0;
inline constexpr int kDetailHighImageQuality = 1;

struct DetailFileDigest {
  std::string fileName;  // the name the message shows
  std::string md5;       // 32 lowercase hex digits
};

struct DetailLevelDigests {
  DetailFileDigest ini;
  DetailFileDigest userIni;
};

struct BuildDigests {
  DetailLevelDigests performance;
  DetailLevelDigests quality;
};

struct DetailDigestTable {
  BuildDigests below3000;  // UT2003: the game's own files in Benchmark\Stuff
  BuildDigests from3000;   // UT2004: Olvex's own files in its Data folder
};

// The digests of the files the benchmark was defined with (those in data/Data for builds
// "3000" and above).
const DetailDigestTable& DefaultDetailDigests();

// The pair of expected digests for a build (compared byte by byte with "3000") and a
// detail level; nullptr for a level that is not checked.
const DetailLevelDigests* SelectDetailDigests(const DetailDigestTable& table,
                                              std::string_view build, int detailLevel);

// True when the level may run. For High Performance and High Image Quality both files are
// digested (ini first); a file that cannot be read has already shown its could-not-open
// message and fails without more; otherwise the first file whose digest differs shows the
// "has been modified" message, with the trailer for the build, and fails. Other levels
// pass without reading anything.
bool CheckDetailFiles(ui::Host& host, int detailLevel, std::string_view build,
                      const std::string& iniPath, const std::string& userIniPath,
                      const DetailDigestTable& table = DefaultDetailDigests());

}  // namespace run
