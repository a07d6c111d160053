// Olvex's pages in the web view. A page file has no extension (OXTMP_HTM, OXHLP_HTM), so
// as a file:// address the view would show it as plain text of unknown encoding; a URL
// scheme of our own serves the files by absolute path instead, pages as UTF-8 HTML and the
// style sheet and images beside them with their own types.
#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <string>

class QWebEngineProfile;

namespace qtui {

inline constexpr char kPageScheme[] = "olvexpage";

// What the web view needs before the application object exists: the page scheme
// registered, and Chromium's sandbox switched off when running as root (it refuses to
// start there otherwise). Call once, first thing in main().
void PrepareWebEngine();

// The address the view loads for `address`: a file:// address or a plain absolute path
// becomes the page scheme's address of that file; anything else (http:, about:) stays.
QUrl PageUrlFor(const std::string& address);

// The file a page-scheme address stands for. A folder named in another case than on disk
// ("Olvex/" for "olvex/") is found as Windows would find it; nothing found gives the path
// as asked.
std::string FileForPageUrl(const QUrl& url);

// The content type a file is served with: pages (no extension, .htm, .html) as UTF-8 HTML.
QByteArray ContentTypeFor(const std::string& path);

// Serves the page scheme from the files on disk.
class PageSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

// Installs the handler on the profile once (the view's profile is the default one).
void InstallPageScheme(QWebEngineProfile* profile);

}  // namespace qtui
