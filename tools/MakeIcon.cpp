// Turns the program's icon, drawn as a grid of colour digits, into the files the program uses:
//
//   make_icon GRID FOLDER
//       writes ProgramIcon.ico (transparent background), PanelIcon.ico (white background, as the
//       main window shows it), ProgramIcon.data and PanelIcon.data (each icon as a picture's stored
//       data: the class name "TIcon" with its length byte, then the icon file) and the transparent
//       icon as quolmes-32.png, quolmes-64.png, quolmes-128.png and quolmes-256.png.
//   make_icon --hex program|panel GRID [INDENT]
//       prints the picture's stored data as the "Picture.Data = { ... }" block of a layout, the
//       entry indented by INDENT blanks (6 by default) and the hex lines by two more.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

constexpr int Size = 32;
constexpr int Background = -1;

// The 16 standard VGA colours in index order, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> VgaColors = {
    0x000000,
    0x800000,
    0x008000,
    0x808000,
    0x000080,
    0x800080,
    0x008080,
    0xC0C0C0,
    0x808080,
    0xFF0000,
    0x00FF00,
    0xFFFF00,
    0x0000FF,
    0xFF00FF,
    0x00FFFF,
    0xFFFFFF,
};
constexpr int White = 15;

// Colour indexes row by row from the top, Background where the grid has '.'.
using Pixels = std::array<int, Size * Size>;

void ReportError(const QString& message)
{
    std::fprintf(stderr, "make_icon: %s\n", qPrintable(message));
}

int ColorIndex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c == '.' ? Background : -2;
}

// Reads the grid: lines starting with '#' and blank lines are its key and comments; the others
// must be 32 rows of 32 colour digits.
std::optional<Pixels> ReadGrid(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportError(path + ": " + file.errorString());
        return std::nullopt;
    }
    Pixels pixels{};
    int row = 0;
    int lineNumber = 0;
    for (QByteArray line : file.readAll().split('\n')) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QString where = path + ":" + QString::number(lineNumber) + ": ";
        if (row == Size) {
            ReportError(where + "more than 32 rows");
            return std::nullopt;
        }
        if (line.size() != Size) {
            ReportError(where + "a row must have 32 pixels");
            return std::nullopt;
        }
        for (int x = 0; x < Size; ++x) {
            const int index = ColorIndex(line[x]);
            if (index == -2) {
                ReportError(where + "'" + QChar(line[x]) + "' is no colour digit");
                return std::nullopt;
            }
            pixels[std::size_t(row * Size + x)] = index;
        }
        ++row;
    }
    if (row != Size) {
        ReportError(path + ": the grid has " + QString::number(row) + " rows, not 32");
        return std::nullopt;
    }
    return pixels;
}

void Put16(QByteArray& out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void Put32(QByteArray& out, std::uint32_t value)
{
    Put16(out, std::uint16_t(value & 0xFFFF));
    Put16(out, std::uint16_t(value >> 16));
}

// A one-image icon file of 766 bytes: header, directory entry, bitmap header, colour table,
// colour bitmap and mask, both bitmaps bottom-up. A transparent icon masks its background and
// keeps colour 0 under the mask; an opaque one paints the background white and masks nothing.
QByteArray IconFile(const Pixels& pixels, bool transparent)
{
    constexpr std::uint32_t ColorBytes = Size * Size / 2;
    constexpr std::uint32_t MaskBytes = Size * Size / 8;
    constexpr std::uint32_t ImageBytes = 40 + 16 * 4 + ColorBytes + MaskBytes;

    QByteArray out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon
    Put16(out, 1); // one image
    out.append(char(Size));
    out.append(char(Size));
    out.append(char(16)); // colours
    out.append(char(0)); // reserved
    Put16(out, 0); // planes
    Put16(out, 0); // bits per pixel
    Put32(out, ImageBytes);
    Put32(out, 22); // the image follows the header and the one entry

    Put32(out, 40);
    Put32(out, Size);
    Put32(out, 2 * Size); // the colour bitmap and the mask, one above the other
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0); // no compression
    Put32(out, ColorBytes + MaskBytes);
    for (int field = 0; field < 4; ++field)
        Put32(out, 0);

    for (const std::uint32_t rgb : VgaColors) {
        out.append(char(rgb & 0xFF));
        out.append(char((rgb >> 8) & 0xFF));
        out.append(char(rgb >> 16));
        out.append(char(0));
    }

    const auto colorAt = [&](int x, int y) {
        const int index = pixels[std::size_t(y * Size + x)];
        if (index != Background)
            return index;
        return transparent ? 0 : White;
    };
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; x += 2)
            out.append(char(colorAt(x, y) << 4 | colorAt(x + 1, y)));
    }
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; x += 8) {
            int bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (transparent && pixels[std::size_t(y * Size + x + bit)] == Background)
                    bits |= 0x80 >> bit;
            }
            out.append(char(bits));
        }
    }
    return out;
}

// What a picture stores: its graphic's class name as a length-prefixed string, then the graphic.
QByteArray PictureData(const QByteArray& icon)
{
    return QByteArray("\x05TIcon") + icon;
}

QImage TransparentImage(const Pixels& pixels)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const int index = pixels[std::size_t(y * Size + x)];
            image.setPixel(x, y, index == Background ? 0u : 0xFF000000u | VgaColors[std::size_t(index)]);
        }
    }
    return image;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        ReportError(path + ": " + file.errorString());
        return false;
    }
    return true;
}

int WriteAll(const Pixels& pixels, const QString& folderPath)
{
    const QDir folder(folderPath);
    if (!folder.mkpath(".")) {
        ReportError(folderPath + ": cannot create the folder");
        return 1;
    }
    const QByteArray programIcon = IconFile(pixels, true);
    const QByteArray panelIcon = IconFile(pixels, false);
    if (!WriteFile(folder.filePath("ProgramIcon.ico"), programIcon) ||
        !WriteFile(folder.filePath("PanelIcon.ico"), panelIcon) ||
        !WriteFile(folder.filePath("ProgramIcon.data"), PictureData(programIcon)) ||
        !WriteFile(folder.filePath("PanelIcon.data"), PictureData(panelIcon)))
        return 1;

    // Nearest-neighbour scaling keeps the drawing's hard pixel edges at every size.
    const QImage image = TransparentImage(pixels);
    for (const int factor : {1, 2, 4, 8}) {
        const int side = Size * factor;
        const QString path = folder.filePath(QString("quolmes-%1.png").arg(side));
        if (!image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(path, "PNG")) {
            ReportError(path + ": cannot write the image");
            return 1;
        }
    }
    return 0;
}

int PrintHex(const Pixels& pixels, bool transparent, int indent)
{
    const QByteArray hex = PictureData(IconFile(pixels, transparent)).toHex().toUpper();
    const QByteArray margin(indent, ' ');
    QByteArray block = margin + "Picture.Data = {\n";
    for (qsizetype start = 0; start < hex.size(); start += 64)
        block += margin + "  " + hex.mid(start, 64) + "\n";
    block += margin + "}\n";
    std::fwrite(block.constData(), 1, std::size_t(block.size()), stdout);
    return 0;
}

int Usage()
{
    ReportError("usage: make_icon GRID FOLDER | make_icon --hex program|panel GRID [INDENT]");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    if (arguments.size() == 2 && arguments[0] != "--hex") {
        const std::optional<Pixels> pixels = ReadGrid(arguments[0]);
        return pixels ? WriteAll(*pixels, arguments[1]) : 1;
    }
    if ((arguments.size() == 3 || arguments.size() == 4) && arguments[0] == "--hex" &&
        (arguments[1] == "program" || arguments[1] == "panel")) {
        bool valid = true;
        const int indent = arguments.size() == 4 ? arguments[3].toInt(&valid) : 6;
        if (!valid || indent < 0 || indent > 64)
            return Usage();
        const std::optional<Pixels> pixels = ReadGrid(arguments[2]);
        return pixels ? PrintHex(*pixels, arguments[1] == "program", indent) : 1;
    }
    return Usage();
}
