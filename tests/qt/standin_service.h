// A stand-in for the results service on 127.0.0.1: it takes HTTP requests, keeps each one
// as it arrived (method, path, headers, body byte for byte) and answers with a small page.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <string>

namespace olvex::testing {

class StandinService {
 public:
  struct Request {
    QByteArray method, path, body;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
  };

  StandinService() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
  }
  bool listening() const { return server_.isListening(); }
  // "127.0.0.1:PORT", as OLVEX_ONLINE_HOST takes it.
  std::string host() const { return "127.0.0.1:" + std::to_string(server_.serverPort()); }
  const QList<Request>& requests() const { return requests_; }

 private:
  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto* buffer = new QByteArray;
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        socket->deleteLater();
      });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        if (TakeRequest(*buffer)) {
          socket->write(
              "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 24\r\n"
              "Connection: close\r\n\r\n<html>received</html>\r\n");
          socket->disconnectFromHost();
        }
      });
    }
  }

  // Keeps the request once its headers and the whole body (Content-Length) are in.
  bool TakeRequest(const QByteArray& bytes) {
    qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0) return false;
    Request request;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    const QList<QByteArray> first = lines.front().trimmed().split(' ');
    if (first.size() < 2) return false;
    request.method = first[0];
    request.path = first[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
      qsizetype colon = lines[i].indexOf(':');
      if (colon > 0) {
        request.headers[lines[i].left(colon).trimmed().toLower()] =
            lines[i].mid(colon + 1).trimmed();
      }
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (bytes.size() - (end + 4) < length) return false;
    request.body = bytes.mid(end + 4, length);
    requests_.push_back(request);
    return true;
  }

  QTcpServer server_;
  QList<Request> requests_;
};

}  // namespace olvex::testing
