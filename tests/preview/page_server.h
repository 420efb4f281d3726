// A page server on 127.0.0.1 that answers every request with one small page and notes the
// path of each request it got.
#pragma once

#include <gtest/gtest.h>

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace tagloom::testing {

// Serves from the event loop, so a test must let events run while it expects an answer.
class PageServer : public QObject {
 public:
  PageServer() {
    // Port 0 lets the system choose a free port, which url() then reads back.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      // One signal may stand for several connections, so all those pending are taken.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
      }
    });
  }
  QUrl url(const QString& path) const {
    return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
  }
  QStringList requests;

 private:
  void answer(QTcpSocket* socket) {
    // A request may come in pieces, so the bytes gather per socket until the blank line that ends
    // the headers. From "GET /page.html HTTP/1.1" the second word, /page.html, is noted.
    QByteArray& got = received_[socket];
    got += socket->readAll();
    if (!got.contains("\r\n\r\n")) return;
    requests << QString::fromLatin1(got.split(' ').value(1));
    const QByteArray body = "<html><head><title>Served</title></head><body>ok</body></html>";
    socket->write(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
        "Content-Length: " +
        QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Closes only after the bytes written have been sent.
    socket->disconnectFromHost();
    received_.remove(socket);
  }
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> received_;
};

}  // namespace tagloom::testing
