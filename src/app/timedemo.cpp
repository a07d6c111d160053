// The "Timedemo" box: the map selector lists the selected game's demo recordings instead of
// its maps, and the batch list is emptied on the way in and out so that a batch never mixes
// the two.
#include <string_view>

#include "app/benchmark_dlg.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/message_box.h"

namespace app {

namespace {

// Where a game generation keeps its recordings, inside the game folder.
struct DemoSource {
  const char* folder;
  const char* extension;
};

DemoSource DemoSourceFor(std::string_view build) {
  // Byte-wise, as builds are compared everywhere.
  if (build < std::string_view("3000")) return {"System", "dem"};
  return {"Demos", "demo4"};
}

// The demo versions of both games cannot play a timedemo.
bool IsDemoBuild(std::string_view build) {
  return build == "3120" || build == "3334" || build == "2206";
}

}  // namespace

void CBenchmarkDlg::OnTimedemo() {
  UpdateData(true);
  const int index = Item(IDC_VERSION).GetCurSel();
  const bool selected = index >= 0 && index < static_cast<int>(m_astrGameFolders.size()) &&
                        index < static_cast<int>(m_astrGameVersions.size());

  if (!m_bTimedemo) {
    m_batchList.ResetContent();
    if (selected) FillMapList(m_astrGameFolders[index]);
    return;
  }

  // Without a game there are no demos to list; the box does not stay checked.
  if (!selected) {
    m_bTimedemo = 0;
    UpdateData(false);
    return;
  }
  const std::string& gameFolder = m_astrGameFolders[index];
  const std::string& build = m_astrGameVersions[index];
  if (IsDemoBuild(build)) {
    ui::AfxMessageBox(host(),
                      "Timedemo benchmarks are only available in retail versions of UT200x.");
    m_bTimedemo = 0;
    UpdateData(false);
    return;
  }

  m_batchList.ResetContent();
  const DemoSource source = DemoSourceFor(build);
  ui::Control& demos = Item(IDC_MAP);
  demos.ResetContent();
  std::string pattern =
      platform::FormatPath("%s\\%s\\*.%s", {gameFolder, source.folder, source.extension});
  for (std::string& name :
       platform::ListDirectory(pattern, platform::kDdlReadOnly | platform::kDdlDirectory)) {
    demos.AddString(std::move(name));
  }
  demos.SetCurSel(0);
  UpdateData(true);

  if (demos.GetCount() == 0) {
    ui::AfxMessageBox(host(), platform::FormatPath("There are no demo recornings found in\n%s\\%s",
                                                   {m_strGameFolder, source.folder}));
    FillMapList(gameFolder);
    m_bTimedemo = 0;
    UpdateData(false);
  }
}

}  // namespace app
