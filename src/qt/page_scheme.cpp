#include "qt/page_scheme.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "platform/text_file.h"

namespace qtui {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The part of `name` after its last dot, lower case; empty for a name without one.
QString ExtensionOf(const QString& path) {
  QString name = path.section('/', -1);
  int dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// `path` with each part that does not exist as written replaced by the one entry of its
// folder that matches it ignoring case: the pages name "Olvex/01.png" and "olvex/olvexs.css"
// for one folder, as they could on Windows.
QString ResolveIgnoringCase(const QString& path) {
  if (QFileInfo::exists(path)) return path;
  QStringList parts = path.split('/');
  QString resolved = parts.front();  // empty before a leading slash, or the drive
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& part = parts[i];
    QString exact = resolved + '/' + part;
    if (part.isEmpty() || QFileInfo::exists(exact)) {
      resolved = exact;
      continue;
    }
    QDir folder(resolved.isEmpty() ? QStringLiteral("/") : resolved);
    QString match;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
      if (entry.compare(part, Qt::CaseInsensitive) == 0) {
        match = entry;
        break;
      }
    }
    if (match.isEmpty()) return path;
    resolved += '/' + match;
  }
  return resolved;
}

}  // namespace

void PrepareWebEngine() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
#ifndef Q_OS_WIN
  // Chromium will not start its sandbox as root and then refuses to run at all.
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
#endif
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QWebEngineUrlScheme scheme(kPageScheme);
  // A path scheme: "olvex/olvexs.css" in a page resolves against the page's own folder.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl PageUrlFor(const std::string& address) {
  std::string path = address;
  if (path.rfind("file://", 0) == 0) path.erase(0, 7);
  QString file = QDir::fromNativeSeparators(FromUtf8(path));
  if (!QDir::isAbsolutePath(file)) return QUrl(FromUtf8(address));
  if (!file.startsWith('/')) file.prepend('/');  // C:/Olvex/OXTMP_HTM
  QUrl url;
  url.setScheme(QString::fromLatin1(kPageScheme));
  url.setPath(file, QUrl::DecodedMode);
  return url;
}

std::string FileForPageUrl(const QUrl& url) {
  QString path = url.path(QUrl::FullyDecoded);
  // "/C:/Olvex/OXTMP_HTM" names the file C:/Olvex/OXTMP_HTM.
  if (path.size() > 2 && path[0] == '/' && path[2] == ':') path.remove(0, 1);
  return QDir::toNativeSeparators(ResolveIgnoringCase(path)).toStdString();
}

QByteArray ContentTypeFor(const std::string& path) {
  QString extension = ExtensionOf(QDir::fromNativeSeparators(FromUtf8(path)));
  if (extension.isEmpty() || extension == "htm" || extension == "html") {
    return QByteArrayLiteral("text/html;charset=utf-8");
  }
  if (extension == "css") return QByteArrayLiteral("text/css");
  if (extension == "png") return QByteArrayLiteral("image/png");
  if (extension == "gif") return QByteArrayLiteral("image/gif");
  if (extension == "jpg" || extension == "jpeg") return QByteArrayLiteral("image/jpeg");
  return QByteArrayLiteral("application/octet-stream");
}

void PageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  std::string path = FileForPageUrl(job->requestUrl());
  // Read whole and at once: the page file may be overwritten the moment the load ends.
  std::optional<std::string> bytes = platform::ReadFileBytes(path, platform::kMaxTextFileBytes);
  if (!bytes) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto* buffer = new QBuffer(job);
  buffer->setData(bytes->data(), static_cast<qsizetype>(bytes->size()));
  buffer->open(QIODevice::ReadOnly);
  job->reply(ContentTypeFor(path), buffer);
}

void InstallPageScheme(QWebEngineProfile* profile) {
  if (!profile || profile->urlSchemeHandler(kPageScheme)) return;
  profile->installUrlSchemeHandler(kPageScheme, new PageSchemeHandler(profile));
}

}  // namespace qtui
