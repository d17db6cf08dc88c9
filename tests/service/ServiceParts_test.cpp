#include "DatabaseLocation.h"
#include "OcrLanguages.h"
#include "ReadingOrder.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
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

namespace {

// Lines of text drawn at (x, y) baselines, dark on white, 14 px DejaVu Sans.
struct Drawn {
    QImage image;
    explicit Drawn(QSize size) : image(size, QImage::Format_Grayscale8) { image.fill(255); }
    void text(int x, int y, const QString& line, int px = 14, bool bold = false) {
        QPainter painter(&image);
        QFont font("DejaVu Sans");
        font.setPixelSize(px);
        font.setBold(bold);
        painter.setFont(font);
        painter.setPen(QColor(20, 20, 20));
        painter.drawText(x, y, line);
    }
    // A column of `lines` prose lines from `top`, one every 20 px, `gapAfter` adding a
    // paragraph break of 10 px after that line.
    void column(int x, int top, int lines, const QString& word, int gapAfter = -1) {
        int y = top;
        for (int i = 0; i < lines; ++i) {
            text(x, y, QString("%1 sentence runs along line %2 of it").arg(word).arg(i + 1));
            y += 20 + (i == gapAfter ? 10 : 0);
        }
    }
};

} // namespace

TEST(ReadingOrder, ProseColumnsAreReadOneByOneAndOtherLayoutsWhole) {
    // A few lines of two columns, the case a page-level layout joins line by line.
    Drawn two({720, 120});
    two.column(10, 24, 5, "West");
    two.column(370, 24, 5, "East");
    QList<ReadingOrder::Block> blocks = ReadingOrder::blocks(two.image);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_LT(blocks[0].rect.right(), 370);
    EXPECT_GE(blocks[1].rect.left(), 370);
    EXPECT_GT(blocks[0].rect.height(), 80);
    EXPECT_TRUE(blocks[0].column && blocks[1].column);

    // A headline across the columns comes first; lines out of step do not matter.
    Drawn headed({720, 190});
    headed.text(10, 28, "Harbour lights return to the old town", 22, true);
    headed.column(10, 70, 5, "North", 1);
    headed.column(370, 70, 5, "South", 3);
    blocks = ReadingOrder::blocks(headed.image);
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_LT(blocks[0].rect.bottom(), 60);
    EXPECT_FALSE(blocks[0].column);
    EXPECT_GT(blocks[0].rect.width(), 300);
    EXPECT_LT(blocks[1].rect.left(), blocks[2].rect.left());

    // A table's columns are short cells, not prose: read row by row, as one block.
    Drawn table({520, 160});
    const QStringList names{"Alice", "Bob", "Christopher", "Dana", "Eve", "Frank"};
    for (int r = 0; r < names.size(); ++r) {
        table.text(10, 24 + r * 22, names[r]);
        table.text(200, 24 + r * 22, r % 2 ? "Lisbon" : "Oslo");
        table.text(400, 24 + r * 22, QString::number(17 * (r + 1)));
    }
    EXPECT_EQ(ReadingOrder::blocks(table.image).size(), 1);

    Drawn single({400, 120});
    single.column(10, 24, 5, "Only");
    EXPECT_EQ(ReadingOrder::blocks(single.image).size(), 1);
    Drawn blank({50, 50});
    EXPECT_TRUE(ReadingOrder::blocks(blank.image).isEmpty());
}
