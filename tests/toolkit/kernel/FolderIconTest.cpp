#include "support/TableRows.h"
#include "quolmes/toolkit/kernel/FolderIcon_p.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// A folder of square pictures, each of one colour, so that a pixmap shows which file it came from.
class FolderIconTest : public testing::Test {
protected:
    void Write(int side, Qt::GlobalColor colour)
    {
        QImage picture(side, side, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("icon-%1.png").arg(side))));
    }

    static QColor ColourOf(const QPixmap& pixmap) { return pixmap.toImage().pixelColor(0, 0); }

    QTemporaryDir folder;
};

TEST_F(FolderIconTest, OffersOnlyTheWindowSizeAndReadsAFileWhenItsSizeIsFirstAskedFor)
{
    Write(32, Qt::red);
    Write(64, Qt::green);
    Write(128, Qt::blue);
    const QIcon icon = FolderIcon(folder.path(), QSize(32, 32));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});

    // Rewritten after the icon was made: a file read at once would still show blue.
    Write(128, Qt::yellow);
    EXPECT_EQ(ColourOf(icon.pixmap(QSize(128, 128), 1.0)), QColor(Qt::yellow));
    EXPECT_EQ(ColourOf(icon.pixmap(QSize(32, 32), 1.0)), QColor(Qt::red));
}

struct SizeCase {
    const char* name;
    QSize asked;
    QSize given;
    Qt::GlobalColor from;
};

class FolderIconSizeTest : public FolderIconTest, public testing::WithParamInterface<SizeCase> { };

TEST_P(FolderIconSizeTest, DrawsFromTheSmallestFileThatCoversTheSizeAndNeverGrowsAPicture)
{
    const SizeCase& row = GetParam();
    Write(32, Qt::red);
    Write(64, Qt::green);
    Write(128, Qt::blue);
    const QIcon icon = FolderIcon(folder.path(), QSize(32, 32));
    const QPixmap pixmap = icon.pixmap(row.asked, 1.0);
    EXPECT_EQ(pixmap.size(), row.given);
    EXPECT_EQ(ColourOf(pixmap), QColor(row.from));
    EXPECT_EQ(icon.actualSize(row.asked), row.given);
}

INSTANTIATE_TEST_SUITE_P(Rows, FolderIconSizeTest,
    testing::Values(SizeCase{"Exact", {64, 64}, {64, 64}, Qt::green},
        SizeCase{"SmallerThanTheSmallest", {16, 16}, {16, 16}, Qt::red},
        SizeCase{"BetweenTwoFiles", {48, 48}, {48, 48}, Qt::green},
        SizeCase{"LargerThanTheLargest", {256, 256}, {128, 128}, Qt::blue},
        SizeCase{"Oblong", {100, 40}, {40, 40}, Qt::blue}),
    RowName());

TEST_F(FolderIconTest, AFolderWithoutPicturesGivesANullIcon)
{
    EXPECT_TRUE(FolderIcon(folder.path(), QSize(32, 32)).isNull());
    EXPECT_TRUE(FolderIcon(folder.filePath(QStringLiteral("missing")), QSize(32, 32)).isNull());
}

} // namespace
