#include "DatabaseLocation.h"
#include "OcrLanguages.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(DatabaseLocation, ReadsPostgresAddressesLikeLibpqAndNeverShowsThePassword) {
    QString error;
    const auto remote = DatabaseLocation::parse(
        "postgresql://svc:s%40cret@db.example.org:6432/glintext?sslmode=require&connect_timeout=5",
        &error);
    ASSERT_TRUE(remote) << error.toStdString();
    EXPECT_EQ(remote->kind, DatabaseLocation::Kind::Postgres);
    EXPECT_EQ(remote->host, "db.example.org");
    EXPECT_EQ(remote->port, 6432);
    EXPECT_EQ(remote->user, "svc");
    EXPECT_EQ(remote->password, "s@cret");
    EXPECT_EQ(remote->database, "glintext");
    EXPECT_EQ(remote->connectOptions, "sslmode=require;connect_timeout=5");
    EXPECT_FALSE(remote->describe().contains("cret"));

    const auto socket =
        DatabaseLocation::parse("postgres:///glx?host=/tmp/pg%20dir&user=me", &error);
    ASSERT_TRUE(socket);
    EXPECT_EQ(socket->host, "/tmp/pg dir");
    EXPECT_EQ(socket->user, "me");
    EXPECT_EQ(socket->database, "glx");

    EXPECT_FALSE(DatabaseLocation::parse("postgresql://db.example.org/", &error));
    EXPECT_FALSE(DatabaseLocation::parse("mysql://db/x", &error));
    const auto file = DatabaseLocation::parse("data/../service.sqlite", &error);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->kind, DatabaseLocation::Kind::Sqlite);
    EXPECT_EQ(file->sqlitePath, QDir::current().absoluteFilePath("service.sqlite"));
}

TEST(OcrLanguages, TheTranscriptsScriptsComeFirstAndOnlyInstalledOnesCount) {
    const QSet<QString> installed{"eng", "deu", "jpn", "kor", "chi_sim", "rus", "ukr"};
    EXPECT_EQ(OcrLanguages::choose("", {"eng"}, installed), QStringList{"eng"});
    EXPECT_EQ(OcrLanguages::choose("Straße", {"deu", "eng"}, installed),
              (QStringList{"deu", "eng"}));
    EXPECT_EQ(OcrLanguages::choose("漢字とかな", {"eng"}, installed), (QStringList{"jpn", "eng"}));
    EXPECT_EQ(OcrLanguages::choose("汉字", {"eng"}, installed), (QStringList{"chi_sim", "eng"}));
    EXPECT_EQ(OcrLanguages::choose("한국어 text", {"eng"}, installed), (QStringList{"kor", "eng"}));
    EXPECT_EQ(OcrLanguages::choose("Київ", {"eng"}, installed), (QStringList{"ukr", "rus", "eng"}));
    EXPECT_EQ(OcrLanguages::choose("Ελληνικά", {"eng", "fra"}, installed), QStringList{"eng"});
    EXPECT_TRUE(OcrLanguages::choose("text", {"eng"}, {}).isEmpty());
}

} // namespace
