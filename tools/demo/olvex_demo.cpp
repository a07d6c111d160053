// olvex-demo DIR [--data DATADIR] [--standin PATH]
//
// Builds a demo installation in DIR: an Olvex install folder, a UT2004 (build 3369) and a
// UT2003 (build 2225) installation with every map the presets and the flyby rule name, a
// few demo recordings, the stand-in game as each one's executable, and a registry file
// naming the three folders. Olvex runs on it with OLVEX_REGISTRY set to the line this
// program prints. Running it again refreshes the folder.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------
// What goes into the installations.

// UT2003-era maps: both 2003 botmatch and flyby lists, the 2003 demo maps, the Olvex 2003
// test and the Digital Extremes and Epic bonus packs. UT2004 ships them all too.
constexpr std::string_view kUt2003EraMaps[] = {
    "DM-Antalus.ut2",        "BR-Anubis.ut2",         "DM-Asbestos.ut2",
    "CTF-Citadel.ut2",       "DM-Inferno.ut2",        "DOM-Suntemple.ut2",
    "CTF-Face3.ut2",         "DM-Phobos2.ut2",        "CTF-DE-ElecFields.ut2",
    "DM-DE-Grendelkeep.ut2", "CTF-DE-LavaGiant2.ut2", "DM-DE-Ironic.ut2",
    "DM-DE-Osiris2.ut2",     "BR-DE-ElecFields.ut2",  "DM-IronDeity.ut2",
    "DM-IceTomb.ut2",        "BR-Canyon.ut2",         "DOM-Junkyard.ut2",
    "DM-Rustatorium.ut2",    "DM-1on1-Crash.ut2",     "DM-1on1-Mixer.ut2",
    "DM-Injector.ut2",       "CTF-Avaris.ut2",        "CTF-DoubleDammage.ut2",
    "BR-Icefields.ut2",      "CTF-Maul.ut2",          "CTF-Magma.ut2",
    "DOM-Ruination.ut2",     "BR-Slaughterhouse.ut2",
};

// Maps only UT2004 has: its demo maps (the preset names the last two without extension,
// but on disk they are ordinary .ut2 files), the Olvex 2004 test, and a few more so the
// map box is not made of preset maps alone.
constexpr std::string_view kUt2004OnlyMaps[] = {
    "AS-Convoy.ut2",      "BR-Colossus.ut2",     "CTF-BridgeOfFate.ut2", "DM-Rankin.ut2",
    "ONS-Torlan.ut2",     "CTF-FaceClassic.ut2", "ONS-Primeval.ut2",     "AS-FallenCity.ut2",
    "CTF-MoonDragon.ut2", "ONS-Dawn.ut2",        "DM-Gael.ut2",          "ONS-Dria.ut2",
    "CTF-Orbital2.ut2",
};

// Names at the edges of the map box's listing: lower case (the *.ut2 match ignores case)
// and a map without a game-type prefix. Both installations get them.
constexpr std::string_view kOddMaps[] = {"dm-lowercase.ut2", "Entry.ut2"};

// A file in Maps that is not a map at all, so the listing has something to leave out.
constexpr std::string_view kUt2004NonMaps[] = {"DM-Readme.txt"};

constexpr std::string_view kUt2004Demos[] = {"Olvex-Rankin.demo4", "Olvex-Convoy.demo4",
                                             "Olvex-Torlan.demo4"};
constexpr std::string_view kUt2003Demos[] = {"Olvex-Antalus.dem", "Olvex-Asbestos.dem"};

// UT2003's detail-level files for Benchmark/Stuff. We do not have the game's own files, so
// these are our own plausible ones: their digests differ from the ones Olvex stores for the
// originals, and a High Performance or High Image Quality run on this UT2003 is refused as
// a modified file. That is the honest outcome; the Custom and Current levels run.
struct IniFile {
  std::string_view name;
  std::string_view text;
};
constexpr IniFile kUt2003DetailFiles[] = {
    {"MinDetail.ini",
     "[Engine.Engine]\nRenderDevice=D3DDrv.D3DRenderDevice\n\n[WinDrv.WindowsClient]\n"
     "TextureDetailInterface=Lowest\nTextureDetailTerrain=Lowest\nTextureDetailWeaponSkin=Lowest\n"
     "TextureDetailPlayerSkin=Lowest\nTextureDetailWorld=Lowest\nTextureDetailRender=Lowest\n"
     "TextureDetailLightmap=Lowest\nDecals=False\nCoronas=False\nDecoLayers=False\n"
     "Projectors=False\nNoDynamicLights=True\nDetailTextures=False\n\n"
     "[D3DDrv.D3DRenderDevice]\nDetailTextures=False\nHighDetailActors=False\n"
     "SuperHighDetailActors=False\nUseTrilinear=False\n"},
    {"MaxDetail.ini",
     "[Engine.Engine]\nRenderDevice=D3DDrv.D3DRenderDevice\n\n[WinDrv.WindowsClient]\n"
     "TextureDetailInterface=UltraHigh\nTextureDetailTerrain=UltraHigh\n"
     "TextureDetailWeaponSkin=UltraHigh\nTextureDetailPlayerSkin=UltraHigh\n"
     "TextureDetailWorld=UltraHigh\nTextureDetailRender=UltraHigh\n"
     "TextureDetailLightmap=UltraHigh\nDecals=True\nCoronas=True\nDecoLayers=True\n"
     "Projectors=True\nNoDynamicLights=False\nDetailTextures=True\n\n"
     "[D3DDrv.D3DRenderDevice]\nDetailTextures=True\nHighDetailActors=True\n"
     "SuperHighDetailActors=True\nUseTrilinear=True\n"},
    {"MinDetailUser.ini",
     "[Engine.PlayerController]\nbNoVoiceMessages=True\nbNoTextToSpeechVoiceMessages=True\n\n"
     "[XGame.xPawn]\nbPlayerShadows=False\nbBlobShadow=True\n\n"
     "[Engine.LevelInfo]\nPhysicsDetailLevel=PDL_Low\nDecalStayScale=0\n"},
    {"MaxDetailUser.ini",
     "[Engine.PlayerController]\nbNoVoiceMessages=True\nbNoTextToSpeechVoiceMessages=True\n\n"
     "[XGame.xPawn]\nbPlayerShadows=True\nbBlobShadow=False\n\n"
     "[Engine.LevelInfo]\nPhysicsDetailLevel=PDL_High\nDecalStayScale=2\n"},
};

constexpr std::string_view kUt2004Build = "3369";
constexpr std::string_view kUt2003Build = "2225";

// ---------------------------------------------------------------------------------------

// An absolute, normal path without a trailing separator, as the registry holds folders.
fs::path AbsoluteFolder(const fs::path& path, std::error_code& ec) {
  fs::path result = fs::absolute(path, ec).lexically_normal();
  if (!result.has_filename() && result.has_relative_path()) result = result.parent_path();
  return result;
}

bool Fail(std::string_view what, const fs::path& path, const std::error_code& ec = {}) {
  std::cerr << "olvex-demo: " << what << " " << path.string();
  if (ec) std::cerr << ": " << ec.message();
  std::cerr << '\n';
  return false;
}

bool MakeFolder(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) return Fail("cannot create the folder", path, ec);
  return true;
}

bool WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) return Fail("cannot write", path);
  return true;
}

// One small file per name, holding a line that says what it stands for.
bool WriteStandIns(const fs::path& folder, std::span<const std::string_view> names,
                   std::string_view kind) {
  for (std::string_view name : names) {
    std::string text =
        "Olvex demo " + std::string(kind) + " " + fs::path(name).stem().string() + "\n";
    if (!WriteFile(folder / name, text)) return false;
  }
  return true;
}

bool CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) return Fail("cannot copy " + from.string() + " to", to, ec);
  return true;
}

// The pages name their assets "olvex/..." and their digit images "Olvex/0...": one folder,
// which a file system that tells case apart needs under both names.
bool LinkPageAssets(const fs::path& olvex) {
  const fs::path assets = olvex / "olvex";
  const fs::path other = olvex / "Olvex";
  std::error_code ec;
  if (fs::equivalent(other, assets, ec)) return true;  // the link, or a case-blind system
  if (fs::is_symlink(fs::symlink_status(other, ec))) fs::remove(other, ec);
  if (fs::exists(fs::symlink_status(other, ec))) {
    return Fail("cannot link the page assets: another file has the name", other);
  }
  fs::create_directory_symlink("olvex", other, ec);
  if (ec) return Fail("cannot link the page assets as", other, ec);
  return true;
}

bool MakeOlvexFolder(const fs::path& olvex, const fs::path& data) {
  if (!MakeFolder(olvex / "Data") || !CopyTree(data / "Data", olvex / "Data")) return false;
  std::error_code ec;
  // The page assets are optional: a checkout may not have them yet.
  if (!fs::is_directory(data / "pages", ec)) return true;
  return MakeFolder(olvex / "olvex") && CopyTree(data / "pages", olvex / "olvex") &&
         LinkPageAssets(olvex);
}

// The stand-in game built beside this program.
fs::path DefaultStandIn(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !self.is_absolute()) self = fs::absolute(argv0, ec);
  return self.parent_path() / OLVEX_STANDIN_NAME;
}

// Copied under a temporary name and renamed into place, so that a stand-in still running
// from an earlier demo keeps its file and the new one appears whole.
bool InstallExecutable(const fs::path& from, const fs::path& to) {
  const fs::path partial = to.string() + ".partial";
  std::error_code ec;
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    fs::permissions(partial,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec |
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::add, ec);
  }
  if (!ec) fs::rename(partial, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return Fail("cannot install the stand-in game as", to, ec);
  }
  return true;
}

bool MakeUt2004(const fs::path& game) {
  const fs::path maps = game / "Maps";
  return MakeFolder(maps) && WriteStandIns(maps, kUt2003EraMaps, "map") &&
         WriteStandIns(maps, kUt2004OnlyMaps, "map") && WriteStandIns(maps, kOddMaps, "map") &&
         WriteStandIns(maps, kUt2004NonMaps, "file") && MakeFolder(game / "Demos") &&
         WriteStandIns(game / "Demos", kUt2004Demos, "recording") && MakeFolder(game / "System") &&
         MakeFolder(game / "Benchmark");
}

bool MakeUt2003(const fs::path& game) {
  const fs::path maps = game / "Maps";
  const fs::path stuff = game / "Benchmark" / "Stuff";
  if (!MakeFolder(maps) || !WriteStandIns(maps, kUt2003EraMaps, "map") ||
      !WriteStandIns(maps, kOddMaps, "map") || !MakeFolder(game / "System") ||
      !WriteStandIns(game / "System", kUt2003Demos, "recording") || !MakeFolder(stuff)) {
    return false;
  }
  for (const IniFile& ini : kUt2003DetailFiles) {
    if (!WriteFile(stuff / ini.name, ini.text)) return false;
  }
  return true;
}

// A string value in .reg syntax: backslashes and double quotes escaped.
std::string RegValue(std::string_view name, std::string_view value) {
  std::string line = "\"" + std::string(name) + "\"=\"";
  for (char c : value) {
    if (c == '\\' || c == '"') line += '\\';
    line += c;
  }
  return line + "\"\n";
}

std::string RegistryText(const fs::path& olvex, const fs::path& ut2004, const fs::path& ut2003) {
  const std::string apps = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Unreal Technology\\Installed Apps\\";
  return "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorlan\\Olvex]\n" +
         RegValue("Folder", olvex.string()) + "\n" + apps + "UT2004]\n" +
         RegValue("Version", kUt2004Build) + RegValue("Folder", ut2004.string()) + "\n" + apps +
         "UT2003]\n" + RegValue("Version", kUt2003Build) + RegValue("Folder", ut2003.string()) +
         "\n";
}

// True when `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  std::error_code ec_inner;
  std::error_code ec_outer;
  const fs::path a = fs::weakly_canonical(inner, ec_inner);
  const fs::path b = fs::weakly_canonical(outer, ec_outer);
  if (ec_inner || ec_outer) return false;
  const fs::path rel = a.lexically_relative(b);
  return !rel.empty() && *rel.begin() != "..";
}

int Usage() {
  std::cerr << "usage: olvex-demo DIR [--data DATADIR] [--standin PATH]\n"
               "Builds a demo installation of Olvex, UT2004 and UT2003 in DIR and prints\n"
               "the OLVEX_REGISTRY setting that points Olvex at it. PATH is the stand-in\n"
               "game to install (default: olvex-standin-game beside this program).\n";
  return 2;
}

int Run(int argc, char** argv) {
  fs::path dir;
  fs::path data = OLVEX_SOURCE_DATA_DIR;
  fs::path standin = DefaultStandIn(argc > 0 ? argv[0] : "");
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "--standin" && i + 1 < argc) {
      standin = argv[++i];
    } else if (arg.starts_with("-") || !dir.empty()) {
      return Usage();
    } else {
      dir = arg;
    }
  }
  if (dir.empty()) return Usage();

  std::error_code ec;
  const fs::path root = AbsoluteFolder(dir, ec);
  if (ec) {
    Fail("cannot resolve", dir, ec);
    return 1;
  }
  data = AbsoluteFolder(data, ec);
  if (ec || !fs::is_directory(data / "Data", ec)) {
    Fail("data folder missing (it needs a Data folder inside):", data);
    return 1;
  }
  if (!fs::is_regular_file(standin, ec)) {
    Fail("stand-in game missing (build olvex-standin-game or name it with --standin):", standin);
    return 1;
  }
  // Copying the data folder into a demo inside it would never end.
  if (IsWithin(root, data)) {
    Fail("the demo folder must not lie inside the data folder", data);
    return 1;
  }

  const fs::path olvex = root / "Olvex";
  const fs::path ut2004 = root / "UT2004";
  const fs::path ut2003 = root / "UT2003";
  const fs::path registry = root / "registry.reg";
  if (!MakeFolder(root) || !MakeOlvexFolder(olvex, data) || !MakeUt2004(ut2004) ||
      !MakeUt2003(ut2003) || !InstallExecutable(standin, ut2004 / "System" / "UT2004.exe") ||
      !InstallExecutable(standin, ut2003 / "System" / "UT2003.exe") ||
      !WriteFile(registry, RegistryText(olvex, ut2004, ut2003))) {
    return 1;
  }
  std::cout << "OLVEX_REGISTRY=" << registry.string() << '\n' << std::flush;
  if (!std::cout) {
    Fail("cannot print the registry setting for", registry);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {  // out of memory and the like
    std::cerr << "olvex-demo: " << e.what() << '\n';
    return 1;
  }
}
