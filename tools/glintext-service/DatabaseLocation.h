#pragma once

#include <QString>

#include <optional>

// Where the service keeps its data: an SQLite file or a PostgreSQL database, parsed from
// the --db option (a path, or postgresql://user[:password]@host[:port]/database[?...]).
struct DatabaseLocation {
    enum class Kind { Sqlite, Postgres };

    Kind kind = Kind::Sqlite;
    QString sqlitePath;
    // PostgreSQL: an empty host means the driver's default; a host that starts with '/'
    // is the folder of a Unix socket.
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString database;
    QString connectOptions; // "sslmode=require;connect_timeout=5"

    static std::optional<DatabaseLocation> parse(const QString& spec, QString* error);
    // The default SQLite file in the user's data folder.
    static QString defaultSqlitePath();
    // A description for the log: never the password.
    QString describe() const;
};
