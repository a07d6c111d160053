/*
 * Verifies a run's two fixed detail .ini files against stored MD5 digests before launch.
 * SelectDetailDigests picks the build family and the level's file pair from the table.
 * CheckDetailFiles digests both files and reports a modified one in a message box that names its
 * expected file. Levels without digests pass without any file being read.
 */
#include "run/detail_integrity.h"

#include "run/file_digest.h"
#include "ui/message_box.h"

namespace run {
namespace {

constexpr std::string_view kFirstUt2004Build = "3000";

std::string ModifiedMessage(const std::string& fileName, std::string_view build) {
  std::string text =
      "RSA Data Security, Inc. MD5 Message-Digest Algorithm\n\nThe original " + fileName +
      " file has been modified.\nFor security reasons, this is not allowed.\n\nIf you wish to "
      "use non-standard .ini settings, choose\nthe \"Custom\" or \"Current\" detail level.";
  // Builds compare byte by byte, as elsewhere, so any build text below "3000" gets the older
  // family's advice.
  if (build < kFirstUt2004Build) {
    text +=
        "\n\nYou must restore backups of UT2003's original benchmark\n.ini files in order to "
        "benchmark UT2003 again.";
  } else {
    text +=
        "\n\nYou must either reinstall Olvex or restore backups of\nOlvex's original .ini files "
        "in order to benchmark UT2004\nagain.";
  }
  return text;
}

}  // namespace

const DetailDigestTable& DefaultDetailDigests() {
  static const DetailDigestTable table{
      .below3000 =
          {
              .performance = {{"MinDetail.ini", "8da6eaecd624c0fb34c54bc500ecb0cc"},
                              {"MinDetailUser.ini", "d0b8b39891eabdfb68fa8c971fb8d554"}},
              .quality = {{"MaxDetail.ini", "46e5ef2bfc6bab6fe86d09058b9c3088"},
                          {"MaxDetailUser.ini", "d68dcd381a299ca4f1522e6e0b4c7441"}},
          },
      // Must follow data/Data: a test digests the shipped files against these.
      .from3000 =
          {
              .performance = {{"OlvexPerformance.ini", "aa80df2d2b53e282c8da3ea1eca02fa4"},
                              {"OlvexPerformanceUser.ini", "c928a5d99f309ae9b4d94f853cd9ed7b"}},
              .quality = {{"OlvexQuality.ini", "c8943f29396472d2dce29d256f907e94"},
                          {"OlvexQualityUser.ini", "de59073136c265ead68064f5a7956bb6"}},
          },
  };
  return table;
}

const DetailLevelDigests* SelectDetailDigests(const DetailDigestTable& table,
                                              std::string_view build, int detailLevel) {
  // The family depends only on the build text, and the level then picks one of its two file pairs.
  const BuildDigests& family = build < kFirstUt2004Build ? table.below3000 : table.from3000;
  switch (detailLevel) {
    case kDetailHighPerformance:
      return &family.performance;
    case kDetailHighImageQuality:
      return &family.quality;
    // Any other level has no digests, and the null result tells CheckDetailFiles to pass.
    default:
      return nullptr;
  }
}

bool CheckDetailFiles(ui::Host& host, int detailLevel, std::string_view build,
                      const std::string& iniPath, const std::string& userIniPath,
                      const DetailDigestTable& table) {
  const DetailLevelDigests* expected = SelectDetailDigests(table, build, detailLevel);
  if (expected == nullptr) return true;

  // Both are read before either is judged, so two missing files give two messages.
  FileDigest ini(iniPath, host);
  FileDigest userIni(userIniPath, host);
  // An unreadable file fails the check without the modified-file message.
  if (ini.isError() || userIni.isError()) return false;

  // The main ini is judged first, so when both files differ only its name is shown.
  if (!ini.matches(expected->ini.md5)) {
    ui::AfxMessageBox(host, ModifiedMessage(expected->ini.fileName, build));
    return false;
  }
  if (!userIni.matches(expected->userIni.md5)) {
    ui::AfxMessageBox(host, ModifiedMessage(expected->userIni.fileName, build));
    return false;
  }
  return true;
}

}  // namespace run
