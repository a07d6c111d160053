// The browser control in the Qt Host, with a real web view on the offscreen platform: a page
// file without an extension shown as UTF-8 HTML with its style sheet and images from the
// install folder, taken in before the browser window writes its placeholder over it; pages
// above 2 MB; forms that really post to a stand-in service; no context menu; the About
// window's pages rewritten and shown again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/open_address.h"
#include "qt/qt_host.h"
#include "qt/qt_test_app.h"
#include "qt/standin_service.h"
#include "report/about_dlg.h"
#include "report/browser_dlg.h"
#include "report/pages.h"
#include "support/temp_dir.h"

namespace olvex::testing {
namespace {

constexpr int kWebWaitMs = 15000;

// Runs a script of the page and waits for its result.
QVariant Js(QWebEngineView* view, const QString& script) {
  auto result = std::make_shared<std::optional<QVariant>>();
  view->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });
  WaitFor([&] { return result->has_value(); }, kWebWaitMs);
  return result->value_or(QVariant());
}

QString JsText(QWebEngineView* view, const QString& script) { return Js(view, script).toString(); }

bool AnyMenuShown() {
  if (QApplication::activePopupWidget()) return true;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMenu*>(widget) && widget->isVisible()) return true;
  }
  return false;
}

const char* const kStyleSheet =
    "#neck { color: rgb(1, 2, 3); }\n"
    ".bar { height: 10px; background: url(../Olvex/01.png); }\n";

// An install folder with a page in OXTMP_HTM, the style sheet and an image. The page names
// "olvex/" and "Olvex/", which on disk are one folder "Olvex", as on Windows.
class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    std::filesystem::current_path(dir.path());
    dir.Write("Olvex/olvexs.css", kStyleSheet);
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString((dir / "Olvex/01.png").string()), "PNG"));
  }

  static std::string Page(const std::string& title, const std::string& body) {
    return "<html>\n<head>\n<title>" + title +
           "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"olvex/olvexs.css\" />\n"
           "</head>\n<body>\n<div id=\"neck\">" +
           title + "</div>\n" + body + "</body>\n</html>";
  }

  // Opens `dialog` in the Qt Host and runs `script` with its view once the window shows
  // (the view's loads run event loops of their own during the window's initialisation).
  void RunWindow(ui::Dialog& dialog, int browserId,
                 const std::function<void(QWebEngineView*)>& script) {
    bool ran = false;
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, [&] {
      QDialog* window = host.WindowFor(dialog);
      if (ran || !window || !window->isVisible()) return;
      ran = true;
      shown.stop();
      auto* view = qobject_cast<QWebEngineView*>(host.WidgetFor(dialog, browserId));
      EXPECT_NE(view, nullptr);
      if (view) script(view);
      dialog.EndDialog(ui::IDCANCEL);
    });
    shown.start(10);
    host.RunModal(dialog);
    EXPECT_TRUE(ran);
  }

  // Blanks, a hash and a non-ASCII letter in the install folder, as users name folders.
  TempDir dir{"olvex web #1 \xC3\xA9-"};
  ScopedWorkingDirectory cwd;
  qtui::QtHost host;
};

TEST_F(WebViewTest, TheBrowserWindowShowsThePageStyledWithImagesThenLeavesThePlaceholder) {
  const std::string title =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x80\x94 Ergebnisse";  // Grüße — ...
  dir.Write("OXTMP_HTM", Page(title,
                              "<div class=\"bar\" style=\"width: 50px\"></div>\n"
                              "<img src=\"Olvex/01.png\">\n<p>results</p>\n"));
  report::CBrowserDlg dlg(host);
  RunWindow(dlg, report::IDC_BROWSER, [&](QWebEngineView* view) {
    // The view holds the page, not the placeholder that has replaced it on disk.
    EXPECT_EQ(ReadFile((dir / "OXTMP_HTM").string()), std::string(report::PlaceholderPage()));
    EXPECT_EQ(view->title(), QString::fromUtf8(title.c_str()));
    EXPECT_EQ(JsText(view, "document.getElementById('neck').innerText"),
              QString::fromUtf8(title.c_str()));
    EXPECT_EQ(JsText(view, "document.characterSet"), "UTF-8");
    EXPECT_EQ(JsText(view, "getComputedStyle(document.getElementById('neck')).color"),
              "rgb(1, 2, 3)");
    EXPECT_EQ(Js(view, "document.querySelector('.bar').getBoundingClientRect().width").toInt(), 50);
    EXPECT_EQ(Js(view, "document.images[0].complete && document.images[0].naturalWidth").toInt(),
              7);
    EXPECT_EQ(JsText(view, "document.body.innerText").indexOf("temporary file"), -1);
  });
  EXPECT_EQ(ReadFile((dir / "OXTMP_HTM").string()), std::string(report::PlaceholderPage()));
}

TEST_F(WebViewTest, APageAboveTwoMegabytesIsShownWhole) {
  std::string rows;
  for (int i = 1; i <= 1000; ++i) {
    rows += "<tr class=\"row\"><td>DM-" + std::string(3000, 'x') + "-" + std::to_string(i) +
            "</td></tr>\n";
  }
  const std::string page = Page("Big", "<table>\n" + rows + "</table>\n<p id=\"end\">end</p>\n");
  ASSERT_GT(page.size(), 2u << 20);  // where a page handed over as a string fails
  dir.Write("OXTMP_HTM", page);
  report::CBrowserDlg dlg(host);
  RunWindow(dlg, report::IDC_BROWSER, [&](QWebEngineView* view) {
    EXPECT_EQ(Js(view, "document.querySelectorAll('tr.row').length").toInt(), 1000);
    EXPECT_EQ(JsText(view, "document.getElementById('end').innerText"), "end");
  });
}

TEST_F(WebViewTest, AFormPostsExactlyItsFieldsToTheService) {
  StandinService service;
  ASSERT_TRUE(service.listening());
  const std::string form =
      "<form action=\"http://" + service.host() +
      "/results.php\" method=\"post\">\n"
      "<input type=\"hidden\" name=\"num_maps\" value=\"1\">\n"
      "<input type=\"hidden\" name=\"olvex_map1\" "
      "value=\"DM-Rankin.ut2|12|Current|640x480|27.46|51.85|108.35|51.889|3369|Custom|\">\n"
      "<input type=\"hidden\" name=\"system_config\" value=\"Caf\xC3\xA9 &amp; 2+2 "
      "&lt;x&gt;|\">\n"
      "<input type=\"text\" name=\"uname\" maxlength=\"40\">\n"
      "<input type=\"password\" name=\"passwd\" maxlength=\"50\">\n"
      "<input type=\"submit\" value=\"Submit Score\">\n</form>\n";
  dir.Write("OXTMP_HTM", Page("Results", form));
  report::CBrowserDlg dlg(host);
  RunWindow(dlg, report::IDC_BROWSER, [&](QWebEngineView* view) {
    // Typed as the user types into the page.
    Js(view, "document.forms[0].uname.focus()");
    ASSERT_NE(view->focusProxy(), nullptr);
    QTest::keyClicks(view->focusProxy(), "player one");
    ASSERT_TRUE(
        WaitFor([&] { return JsText(view, "document.forms[0].uname.value") == "player one"; }));
    Js(view, "document.forms[0].passwd.value = 'p&ss w=rd'; document.forms[0].submit()");
    ASSERT_TRUE(WaitFor([&] { return !service.requests().isEmpty(); }, kWebWaitMs));
  });
  ASSERT_EQ(service.requests().size(), 1);
  const StandinService::Request& request = service.requests().front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/results.php");
  EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.body,
            "num_maps=1&olvex_map1=DM-Rankin.ut2%7C12%7CCurrent%7C640x480%7C27.46%7C51.85%7C"
            "108.35%7C51.889%7C3369%7CCustom%7C&system_config=Caf%C3%A9+%26+2%2B2+%3Cx%3E%7C"
            "&uname=player+one&passwd=p%26ss+w%3Drd");
}

TEST_F(WebViewTest, TheResultsPageFormPostsItsFieldsUnchangedInOrder) {
  StandinService service;
  ASSERT_TRUE(service.listening());
  report::ResultsPageInput input;
  input.rows = {
      {"DM-\"<Rankin>\"&.ut2", "12", "High", "640x480", "27.46", "51.85", "108.35", "51.889",
       "3369", "Custom"},
      {"CTF-Face3.ut2", "-1", "High", "1024x768", "-1", "-1", "-1", "40.25", "3369", "Timedemo"}};
  input.exeHash = "0123456789abcdef0123456789abcdef";
  input.iniHash = "N/A";
  input.usrHash = "";
  input.system = {"Debian <12>", "2", "2400", "CPU & Co", "Card \"X\"", "drv 1.0", "16000", "0"};
  input.onlineHost = service.host();
  dir.Write("OXTMP_HTM", report::ResultsPage(input));
  report::CBrowserDlg dlg(host);
  RunWindow(dlg, report::IDC_BROWSER, [&](QWebEngineView* view) {
    Js(view,
       "document.forms[0].uname.value = 'me'; document.forms[0].passwd.value = 'pw';"
       "document.forms[0].submit()");
    ASSERT_TRUE(WaitFor([&] { return !service.requests().isEmpty(); }, kWebWaitMs));
  });
  ASSERT_EQ(service.requests().size(), 1);
  const StandinService::Request& request = service.requests().front();
  EXPECT_EQ(request.path, "/results.php");
  // Every value arrives as the row and the facts hold it, in the form's order.
  EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray(request.body).replace('+', ' ')).toStdString(),
            "num_maps=2&olvex_map1=DM-\"<Rankin>\"&.ut2|12|High|640x480|27.46|51.85|108.35|"
            "51.889|3369|Custom|&olvex_map2=CTF-Face3.ut2|-1|High|1024x768|-1|-1|-1|40.25|3369|"
            "Timedemo|&exe_hash=0123456789abcdef0123456789abcdef&ini_hash=N/A&usr_hash="
            "&system_config=Debian <12>|2|2400|CPU & Co|Card \"X\"|drv 1.0|16000|0|&uname=me"
            "&passwd=pw&auth_id=" +
                std::string(report::kAuthId));
}

TEST_F(WebViewTest, ARightClickReachesThePageButOpensNoMenu) {
  dir.Write("OXTMP_HTM", Page("Menu",
                              "<div style=\"width: 400px; height: 300px\">area</div>\n<script>"
                              "window.menus = 0; document.addEventListener('contextmenu', "
                              "function () { window.menus++; });</script>\n"));
  report::CBrowserDlg dlg(host);
  RunWindow(dlg, report::IDC_BROWSER, [&](QWebEngineView* view) {
    ASSERT_NE(view->focusProxy(), nullptr);
    auto rightClick = [&] {
      QTest::mouseClick(view->focusProxy(), Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
    };
    rightClick();
    // The page saw the request for its menu, so the view had its chance to open one.
    ASSERT_TRUE(WaitFor([&] { return Js(view, "window.menus").toInt() == 1; }, kWebWaitMs));
    QTest::qWait(300);
    EXPECT_FALSE(AnyMenuShown());

    // The same click with the view's own menu allowed does open one: the check above can see
    // a menu when there is one.
    view->setContextMenuPolicy(Qt::DefaultContextMenu);
    rightClick();
    EXPECT_TRUE(WaitFor(AnyMenuShown));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    view->setContextMenuPolicy(Qt::NoContextMenu);
  });
}

TEST_F(WebViewTest, APageThatCannotBeReadOpensTheWindowPromptlyAndSilently) {
  struct Case {
    const char* what;
    std::function<void()> make;
    bool placeholderAfter;  // else the folder stays as it was
  };
  const Case cases[] = {
      {"missing", [] {}, true},
      {"a folder", [&] { std::filesystem::create_directory(dir / "OXTMP_HTM"); }, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir / "OXTMP_HTM");
    c.make();
    report::CBrowserDlg dlg(host);
    QElapsedTimer clock;
    clock.start();
    RunWindow(dlg, report::IDC_BROWSER,
              [&](QWebEngineView*) { EXPECT_LT(clock.elapsed(), 5000) << c.what; });
    if (c.placeholderAfter) {
      EXPECT_EQ(ReadFile((dir / "OXTMP_HTM").string()), std::string(report::PlaceholderPage()));
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(dir / "OXTMP_HTM")) << c.what;
    }
  }
}

TEST_F(WebViewTest, EscapeInThePageClosesTheWindowAsCancelled) {
  dir.Write("OXTMP_HTM", Page("Keys", "<input id=\"box\" type=\"text\">\n"));
  report::CBrowserDlg dlg(host);
  bool stillOpen = false;
  RunWindow(dlg, report::IDC_BROWSER, [&](QWebEngineView* view) {
    Js(view, "document.getElementById('box').focus()");
    ASSERT_NE(view->focusProxy(), nullptr);
    QTest::keyClicks(view->focusProxy(), "ab");
    ASSERT_TRUE(
        WaitFor([&] { return JsText(view, "document.getElementById('box').value") == "ab"; }));
    QTest::keyClick(view->focusProxy(), Qt::Key_Escape);
    stillOpen = !dlg.ended();
  });
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(dlg.result(), ui::IDCANCEL);
}

TEST_F(WebViewTest, TheAboutWindowRewritesItsPageAndShowsEachAndItsFormPosts) {
  StandinService service;
  ASSERT_TRUE(service.listening());
  ScopedEnv online("OLVEX_ONLINE_HOST", service.host());
  platform::SetAddressOpenerForTesting([](const std::string&) { return true; });
  auto probe = [] {
    return platform::SystemInfo{"Test OS", "2", "2400", "CPU <x>", "Card", "drv", "1024", "512"};
  };
  report::CAboutDlg dlg(host, probe);
  RunWindow(dlg, report::IDC_ABOUT_BROWSER, [&](QWebEngineView* view) {
    QWidget* window = host.WindowFor(dlg);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    auto button = [&](int id) { return qobject_cast<QPushButton*>(host.WidgetFor(dlg, id)); };
    auto text = [&] { return JsText(view, "document.body.innerText"); };
    EXPECT_TRUE(text().contains("Olvex Version 2.0.0"));
    EXPECT_EQ(JsText(view, "getComputedStyle(document.getElementById('neck')).color"),
              "rgb(1, 2, 3)");

    button(report::IDC_ABOUT_SYSINFO)->click();
    EXPECT_TRUE(text().contains("Processors: 2\nCPU Speed: 2400MHz\nCPU Name: CPU <x>"));
    EXPECT_FALSE(text().contains("Olvex Version"));
    EXPECT_FALSE(host.WidgetFor(dlg, report::IDC_ABOUT_TEXT)->isVisible());

    button(report::IDC_ABOUT_ABOUT)->click();
    EXPECT_TRUE(text().contains("Olvex Version 2.0.0"));
    EXPECT_FALSE(text().contains("Processors:"));

    // "Check for Updates" posts the version to the service.
    Js(view, "document.querySelector('input[type=submit]').click()");
    ASSERT_TRUE(WaitFor([&] { return !service.requests().isEmpty(); }, kWebWaitMs));
  });
  platform::SetAddressOpenerForTesting([](const std::string&) { return false; });
  ASSERT_EQ(service.requests().size(), 1);
  EXPECT_EQ(service.requests().front().path, "/version.php");
  EXPECT_EQ(service.requests().front().body, "version=200&submit=Check+for+Updates");
}

}  // namespace
}  // namespace olvex::testing
