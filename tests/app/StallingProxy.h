#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <list>
#include <utility>

namespace gearmod {

// A stand-in for the printing service's socket that passes every byte on to the real one, and
// can stall the service at the n-th request that passes, as a scheduler that hangs there: held
// before the request reaches the scheduler, or after the scheduler has had the whole of it and
// before its answer comes back. While stalled nothing goes either way, on any connection; on
// resuming, everything held goes on in order, also for a client that has gone meanwhile.
//
// It can also break the n-th request as a faulty service or a broken connection does: answer
// it itself, with an HTTP error, an IPP error status or bytes that are no HTTP at all; drop
// the connection as the request begins; or pass the request on and cut the scheduler's answer
// short, dropping the connection after its head and a few bytes of its body.
//
// It tells the requests apart by reading the HTTP of the client side: a request is its head
// and its body, of the length given or in chunks up to the empty one.
class StallingProxy : public QObject {
public:
    enum class Stall {
        BeforeRequest, // the scheduler never sees the request until resumed
        BeforeAnswer,  // the scheduler has handled it; its answer waits
    };

    enum class Fault {
        None,
        HttpError,      // "500 Internal Server Error", with no body
        IppError,       // a well-formed answer of status server-error-internal-error
        Garbage,        // bytes that are no HTTP, then the connection drops
        Drop,           // the connection drops as the request begins
        TruncateAnswer, // the scheduler's answer cut short after its head, then dropped
        DropAnswer      // the scheduler has handled it; the connection drops before its answer
    };

    StallingProxy(QString socket, QString scheduler)
        : socket_(std::move(socket)), scheduler_(std::move(scheduler)) {
        connect(&server_, &QLocalServer::newConnection, this, &StallingProxy::Accept);
    }

    bool Listen() {
        QFile::remove(socket_);
        return server_.listen(socket_);
    }
    // Stops listening: nobody answers on the socket any more.
    void Close() {
        server_.close();
        QFile::remove(socket_);
    }
    QString socket() const { return socket_; }

    // Stalls at the `request`-th request counted from now (from 1), or never with 0.
    void StallAt(int request, Stall how) {
        Resume();
        Prune();
        counted_ = 0;
        operations_.clear();
        faultAt_ = 0;
        fault_ = Fault::None;
        stallAt_ = request;
        how_ = how;
    }
    // Breaks the `request`-th request counted from now (from 1) as `fault` says.
    void FaultAt(int request, Fault fault) {
        StallAt(0, Stall::BeforeRequest);
        faultAt_ = request;
        fault_ = fault;
    }
    void Resume() {
        stalled_ = false;
        stallAt_ = 0;
        for (Link &link : links_) {
            Pass(link);
        }
    }
    bool stalled() const { return stalled_; }

    // The requests counted since StallAt, by the names of their operations.
    QStringList operations() const { return operations_; }
    // No client connected, nothing held.
    bool idle() const {
        return std::all_of(links_.begin(), links_.end(),
                           [](const Link &link) { return link.gone; });
    }

private:
    // The state of one direction of the client's HTTP stream.
    enum class Part { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

    struct Link {
        QLocalSocket *client = nullptr;
        QLocalSocket *server = nullptr;
        QByteArray up;   // from the client, not passed on yet
        QByteArray down; // from the scheduler, not passed on yet
        bool clientGone = false;
        bool serverGone = false;
        bool gone = false;
        // The reading of the client's requests.
        bool awaitingRequest = true;
        Part part = Part::Head;
        QByteArray line;
        qint64 left = 0;
        bool chunked = false;
        QByteArray body; // the first bytes of a request's body: the IPP operation
        // The request is answered by the proxy: none of it goes on.
        bool swallowing = false;
        // The answer to the last request passed on is to be cut short.
        bool truncating = false;
    };

    // Forgets the connections that have ended; never while one of them is being handled (the
    // signals of a socket come also from inside the calls that pass data on).
    void Prune() {
        links_.remove_if([](const Link &link) { return link.gone; });
    }

    void Accept() {
        Prune();
        while (QLocalSocket *client = server_.nextPendingConnection()) {
            links_.emplace_back();
            Link &link = links_.back();
            link.client = client;
            link.server = new QLocalSocket(client);
            link.server->connectToServer(scheduler_);
            link.server->waitForConnected(1000);
            connect(client, &QLocalSocket::readyRead, this, [this, client] { Read(client); });
            connect(link.server, &QLocalSocket::readyRead, this, [this, client] { Read(client); });
            connect(client, &QLocalSocket::disconnected, this, [this, client] {
                if (Link *found = Find(client)) {
                    found->clientGone = true;
                    Read(client);
                }
            });
            connect(link.server, &QLocalSocket::disconnected, this, [this, client] {
                if (Link *found = Find(client)) {
                    found->serverGone = true;
                    Read(client);
                }
            });
        }
    }

    Link *Find(QLocalSocket *client) {
        for (Link &link : links_) {
            if (!link.gone && link.client == client) {
                return &link;
            }
        }
        return nullptr;
    }

    void Read(QLocalSocket *client) {
        Link *link = Find(client);
        if (link == nullptr) {
            return;
        }
        link->down += link->server->readAll();
        if (link->truncating) {
            if (fault_ == Fault::DropAnswer && !link->down.isEmpty()) {
                Drop(*link);
                return;
            }
            const qsizetype head = link->down.indexOf("\r\n\r\n");
            if (head >= 0 && link->down.size() >= head + 4 + 8) {
                link->client->write(link->down.left(head + 4 + 8));
                Drop(*link);
                return;
            }
            link->up += client->readAll();
            return;
        }
        const QByteArray data = client->readAll();
        // Byte by byte through the reader of requests: a stall may begin at any of them.
        for (const char c : data) {
            if (link->awaitingRequest) {
                link->awaitingRequest = false;
                ++counted_;
                if (stallAt_ == counted_ && how_ == Stall::BeforeRequest) {
                    Pass(*link);
                    stalled_ = true;
                }
                if (faultAt_ == counted_) {
                    if (fault_ == Fault::Drop) {
                        Pass(*link);
                        Drop(*link);
                        return;
                    }
                    link->swallowing =
                        fault_ != Fault::TruncateAnswer && fault_ != Fault::DropAnswer;
                }
            }
            if (!link->swallowing) {
                link->up += c;
            }
            const bool ended = Consume(*link, c);
            if (ended && link->swallowing) {
                link->swallowing = false;
                if (Answer(*link)) {
                    return;
                }
            } else if (ended && faultAt_ == counted_ &&
                       (fault_ == Fault::TruncateAnswer || fault_ == Fault::DropAnswer)) {
                Pass(*link);
                link->truncating = true;
                return;
            }
            if (ended && stallAt_ == counted_ && how_ == Stall::BeforeAnswer) {
                // Everything up to here reaches the scheduler; nothing after.
                Pass(*link);
                stalled_ = true;
            }
        }
        Pass(*link);
    }

    // Answers a swallowed request as the fault says; returns whether the connection is gone.
    bool Answer(Link &link) {
        switch (fault_) {
        case Fault::HttpError:
            link.down += "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";
            return false;
        case Fault::IppError: {
            // Version 2.0, status server-error-internal-error, the request's id, the
            // operation attributes that every answer has, the end of the attributes.
            QByteArray ipp("\x02\x00\x05\x00", 4);
            ipp += link.body.size() >= 8 ? link.body.mid(4, 4) : QByteArray("\0\0\0\1", 4);
            const auto attribute = [&ipp](char tag, const QByteArray &name,
                                          const QByteArray &value) {
                ipp += tag;
                ipp += static_cast<char>(name.size() >> 8);
                ipp += static_cast<char>(name.size() & 0xFF);
                ipp += name;
                ipp += static_cast<char>(value.size() >> 8);
                ipp += static_cast<char>(value.size() & 0xFF);
                ipp += value;
            };
            ipp += '\x01';
            attribute('\x47', "attributes-charset", "utf-8");
            attribute('\x48', "attributes-natural-language", "en");
            ipp += '\x03';
            link.down += "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                         QByteArray::number(ipp.size()) + "\r\n\r\n" + ipp;
            return false;
        }
        case Fault::Garbage:
            link.client->write(QByteArray("\x7f\x01garbage \xff\xfe no answer at all\r\n\r\n"));
            Drop(link);
            return true;
        default:
            return false;
        }
    }

    // Ends the connection at once, both ways, with what was passed on so far.
    void Drop(Link &link) {
        link.up.clear();
        link.down.clear();
        link.gone = true;
        for (QLocalSocket *side : {link.server, link.client}) {
            if (side->state() == QLocalSocket::ConnectedState) {
                side->waitForBytesWritten(1000);
            }
        }
        link.server->disconnectFromServer();
        link.client->disconnectFromServer();
        link.client->deleteLater();
    }

    // Reads one byte of the client's stream; says whether it ended a request.
    bool Consume(Link &link, char c) {
        switch (link.part) {
        case Part::Head:
            link.line += c;
            if (link.line.endsWith("\r\n\r\n")) {
                const QByteArray head = link.line.toLower();
                link.line.clear();
                link.body.clear();
                link.chunked = head.contains("transfer-encoding: chunked");
                link.left = 0;
                const qsizetype at = head.indexOf("content-length:");
                if (at >= 0) {
                    link.left = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15)
                                    .trimmed()
                                    .toLongLong();
                }
                if (head.startsWith("get ")) {
                    operations_.append(QStringLiteral("GET"));
                }
                if (link.chunked) {
                    link.part = Part::ChunkSize;
                } else if (link.left > 0) {
                    link.part = Part::Body;
                } else {
                    return EndRequest(link);
                }
            }
            return false;
        case Part::Body:
            Note(link, c);
            return --link.left == 0 && EndRequest(link);
        case Part::ChunkSize:
            link.line += c;
            if (link.line.endsWith("\r\n")) {
                // The size in hexadecimal, before any extension after a semicolon.
                link.left = link.line.split(';').constFirst().trimmed().toLongLong(nullptr, 16);
                link.line.clear();
                link.part = link.left > 0 ? Part::ChunkData : Part::Trailer;
            }
            return false;
        case Part::ChunkData:
            Note(link, c);
            if (--link.left == 0) {
                link.part = Part::ChunkEnd;
            }
            return false;
        case Part::ChunkEnd:
            link.line += c;
            if (link.line == "\r\n") {
                link.line.clear();
                link.part = Part::ChunkSize;
            }
            return false;
        case Part::Trailer:
            link.line += c;
            if (link.line.endsWith("\r\n")) {
                const bool last = link.line == "\r\n";
                link.line.clear();
                if (last) {
                    link.chunked = false;
                    return EndRequest(link);
                }
            }
            return false;
        }
        return false;
    }

    bool EndRequest(Link &link) {
        link.part = Part::Head;
        link.left = 0;
        link.awaitingRequest = true;
        return true;
    }

    // Keeps the start of a body, and names the operation once its code is in.
    void Note(Link &link, char c) {
        if (link.body.size() < 8) {
            link.body += c;
            if (link.body.size() == 4) {
                const int code = (static_cast<unsigned char>(link.body[2]) << 8) |
                                 static_cast<unsigned char>(link.body[3]);
                operations_.append(OperationName(code));
            }
        }
    }

    static QString OperationName(int code) {
        static const QHash<int, QString> names = {
            {0x0002, QStringLiteral("Print-Job")},
            {0x0005, QStringLiteral("Create-Job")},
            {0x0006, QStringLiteral("Send-Document")},
            {0x0008, QStringLiteral("Cancel-Job")},
            {0x0009, QStringLiteral("Get-Job-Attributes")},
            {0x000A, QStringLiteral("Get-Jobs")},
            {0x000B, QStringLiteral("Get-Printer-Attributes")},
            {0x000D, QStringLiteral("Release-Job")},
            {0x4001, QStringLiteral("CUPS-Get-Default")},
            {0x4002, QStringLiteral("CUPS-Get-Printers")},
            {0x4005, QStringLiteral("CUPS-Get-Classes")},
        };
        return names.value(code, QStringLiteral("0x%1").arg(code, 4, 16, QLatin1Char('0')));
    }

    // Passes on what is held, unless stalled; closes each side once the other has gone and
    // all it sent is through.
    void Pass(Link &link) {
        if (stalled_ || link.gone) {
            return;
        }
        if (!link.up.isEmpty() && !link.serverGone) {
            link.server->write(link.up);
        }
        link.up.clear();
        if (!link.down.isEmpty() && !link.clientGone) {
            link.client->write(link.down);
        }
        link.down.clear();
        if (link.clientGone || link.serverGone) {
            link.gone = true;
            // What was written is through before the sockets go.
            for (QLocalSocket *side : {link.server, link.client}) {
                if (side->state() == QLocalSocket::ConnectedState) {
                    side->waitForBytesWritten(1000);
                }
            }
            link.server->disconnectFromServer();
            link.client->disconnectFromServer();
            link.client->deleteLater();
        }
    }

    const QString socket_;
    const QString scheduler_;
    QLocalServer server_;
    std::list<Link> links_;
    QStringList operations_;
    int counted_ = 0;
    int stallAt_ = 0;
    Stall how_ = Stall::BeforeRequest;
    bool stalled_ = false;
    int faultAt_ = 0;
    Fault fault_ = Fault::None;
};

} // namespace gearmod
