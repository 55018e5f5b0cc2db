// Turns the program's icon, drawn as a grid of colour digits, into the files the program uses:
//
//   make_icon GRID FOLDER
//       writes ProgramIcon.ico (transparent background), PanelIcon.ico (white background, as the
//       main window shows it), ProgramIcon.data and PanelIcon.data (each icon as a picture's stored
//       data: the class name "TIcon" with its length byte, then the icon file), the transparent
//       icon as quolmes-32.png, the same design drawn as shapes for every other size of the icon
//       theme as quolmes-16.png ... quolmes-256.png, and those shapes as the scalable quolmes.svg.
//   make_icon --hex program|panel GRID [INDENT]
//       prints the picture's stored data as the "Picture.Data = { ... }" block of a layout, the
//       entry indented by INDENT blanks (6 by default) and the hex lines by two more.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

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

// The icon as shapes, for the sizes the 32-pixel grid does not serve: the same speech bubble with
// its tail, shadow, highlight and two quotation marks, in the grid's colours. The design is laid
// out on 32 units; each size places it on its own pixels, so that the outline and the marks keep
// whole pixels where a scaled picture would smear them.
struct Point {
    double x;
    double y;
};

// A line to End, or a quadratic curve through Control to End.
struct Segment {
    std::optional<Point> control;
    Point end;
};

struct Shape {
    Point start;
    std::vector<Segment> segments;
};

struct Ellipse {
    Point centre;
    double radiusX;
    double radiusY;
};

struct IconShapes {
    int side;
    // The outline lies outside the bubble's and the tail's edges, this wide.
    double outline;
    Point shadowOffset;
    Ellipse bubble;
    Shape tail;
    // Small sizes leave the highlight out: it would be a blur of a pixel or two.
    std::optional<Shape> highlight;
    double highlightWidth = 0;
    std::array<Ellipse, 2> markBalls;
    std::array<Shape, 2> markTails;
};

constexpr std::uint32_t Black = VgaColors[0];
constexpr std::uint32_t Navy = VgaColors[4];
constexpr std::uint32_t Grey = VgaColors[8];
constexpr std::uint32_t Yellow = VgaColors[11];
constexpr std::uint32_t WhiteRgb = VgaColors[White];

// The shapes for an icon of side pixels. With fitToGrid the edges that the outline follows and the
// centres of the marks fall on whole pixels and no line is thinner than one pixel; without it the
// design keeps its exact units, as the scalable icon does.
IconShapes ShapesFor(int side, bool fitToGrid)
{
    const double unit = side / 32.0;
    const auto at = [&](double units) { return fitToGrid ? std::round(units * unit) : units * unit; };
    const auto atLeast = [&](double units, double pixels) {
        return fitToGrid ? std::max(pixels, std::round(units * unit * 2) / 2) : units * unit;
    };
    const auto point = [&](double x, double y) { return Point{x * unit, y * unit}; };

    IconShapes shapes;
    shapes.side = side;
    shapes.outline = atLeast(1, 1);
    const double shadow = atLeast(1.5, 1);
    shapes.shadowOffset = {shadow, shadow};

    const double left = at(2), right = at(28), top = at(3), bottom = at(21);
    shapes.bubble = {{(left + right) / 2, (top + bottom) / 2}, (right - left) / 2, (bottom - top) / 2};
    const double tailEdge = at(6);
    shapes.tail = {{tailEdge, point(0, 17).y},
        {{std::nullopt, {tailEdge, point(0, 23.5).y}}, {point(5.6, 26.5), point(3.8, 29)},
            {point(7.5, 26), point(12.5, 20.5)}}};

    if (side >= 32 || !fitToGrid) {
        shapes.highlight = Shape{point(5.2, 10.5), {{point(5.4, 5.8), point(10.5, 4.6)}}};
        shapes.highlightWidth = atLeast(1.2, 1);
    }

    const double ballRadius = atLeast(2.5, 1.5);
    const double ballY = at(13);
    for (std::size_t mark = 0; mark < 2; ++mark) {
        const Point centre{at(mark == 0 ? 11.5 : 18.5), ballY};
        shapes.markBalls[mark] = {centre, ballRadius, ballRadius};
        const auto near = [&](double dx, double dy) { return Point{centre.x + dx * unit, centre.y + dy * unit}; };
        shapes.markTails[mark] = {
            near(-1.8, -1.2), {{near(-0.5, -4.2), near(2.5, -5.2)}, {near(0.8, -3.2), near(2.4, -0.6)}}};
    }
    return shapes;
}

QPainterPath PathOf(const Shape& shape, bool closed = true)
{
    QPainterPath path(QPointF(shape.start.x, shape.start.y));
    for (const Segment& segment : shape.segments) {
        if (segment.control)
            path.quadTo(segment.control->x, segment.control->y, segment.end.x, segment.end.y);
        else
            path.lineTo(segment.end.x, segment.end.y);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath PathOf(const Ellipse& ellipse)
{
    QPainterPath path;
    path.addEllipse(QPointF(ellipse.centre.x, ellipse.centre.y), ellipse.radiusX, ellipse.radiusY);
    return path;
}

QColor ColorOf(std::uint32_t rgb)
{
    return QColor::fromRgb(0xFF000000u | rgb);
}

// The bubble and its tail are each stroked twice as wide as the outline and then filled, so that
// only the outer half of the stroke shows and the seam between the two disappears.
QImage DrawnImage(const IconShapes& shapes)
{
    QImage image(shapes.side, shapes.side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath bubble = PathOf(shapes.bubble);
    const QPainterPath tail = PathOf(shapes.tail);
    const QPainterPath outline = bubble.united(tail);

    painter.setPen(QPen(ColorOf(Grey), 2 * shapes.outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(ColorOf(Grey));
    painter.drawPath(outline.translated(shapes.shadowOffset.x, shapes.shadowOffset.y));
    painter.setPen(QPen(ColorOf(Black), 2 * shapes.outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(outline);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorOf(Yellow));
    painter.drawPath(outline);

    if (shapes.highlight) {
        painter.setPen(QPen(ColorOf(WhiteRgb), shapes.highlightWidth, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(PathOf(*shapes.highlight, false));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorOf(Navy));
    for (std::size_t mark = 0; mark < 2; ++mark) {
        painter.drawPath(PathOf(shapes.markBalls[mark]));
        painter.drawPath(PathOf(shapes.markTails[mark]));
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

QString SvgPathData(const Shape& shape, bool closed = true)
{
    QString data = "M" + Number(shape.start.x) + "," + Number(shape.start.y);
    for (const Segment& segment : shape.segments) {
        if (segment.control)
            data += " Q" + Number(segment.control->x) + "," + Number(segment.control->y) + " ";
        else
            data += " L";
        data += Number(segment.end.x) + "," + Number(segment.end.y);
    }
    return closed ? data + " Z" : data;
}

QString SvgEllipse(const Ellipse& ellipse)
{
    return "<ellipse cx=\"" + Number(ellipse.centre.x) + "\" cy=\"" + Number(ellipse.centre.y) + "\" rx=\"" +
        Number(ellipse.radiusX) + "\" ry=\"" + Number(ellipse.radiusY) + "\"/>";
}

QString SvgColor(std::uint32_t rgb)
{
    return QString("#%1").arg(rgb, 6, 16, QChar('0')).toUpper();
}

// The same shapes and layers as DrawnImage, on the design's 32 units.
QByteArray ScalableIcon(const IconShapes& shapes)
{
    const QString balloon = SvgEllipse(shapes.bubble) + "<path d=\"" + SvgPathData(shapes.tail) + "\"/>";
    const QString stroke = "stroke-width=\"" + Number(2 * shapes.outline) + "\" stroke-linejoin=\"round\"";
    QString svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n";
    svg += "  <g fill=\"" + SvgColor(Grey) + "\" stroke=\"" + SvgColor(Grey) + "\" " + stroke +
        " transform=\"translate(" + Number(shapes.shadowOffset.x) + " " + Number(shapes.shadowOffset.y) + ")\">" +
        balloon + "</g>\n";
    svg += "  <g fill=\"none\" stroke=\"" + SvgColor(Black) + "\" " + stroke + ">" + balloon + "</g>\n";
    svg += "  <g fill=\"" + SvgColor(Yellow) + "\">" + balloon + "</g>\n";
    if (shapes.highlight) {
        svg += "  <path d=\"" + SvgPathData(*shapes.highlight, false) + "\" fill=\"none\" stroke=\"" +
            SvgColor(WhiteRgb) + "\" stroke-width=\"" + Number(shapes.highlightWidth) +
            "\" stroke-linecap=\"round\"/>\n";
    }
    svg += "  <g fill=\"" + SvgColor(Navy) + "\">";
    for (std::size_t mark = 0; mark < 2; ++mark)
        svg += SvgEllipse(shapes.markBalls[mark]) + "<path d=\"" + SvgPathData(shapes.markTails[mark]) + "\"/>";
    svg += "</g>\n</svg>\n";
    return svg.toUtf8();
}

// The sizes of the icon theme that the shapes are drawn for; 32 is the grid itself.
constexpr std::array DrawnSides = {16, 22, 24, 48, 64, 128, 256};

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

    const auto save = [](const QImage& image, const QString& path) {
        if (image.save(path, "PNG"))
            return true;
        ReportError(path + ": cannot write the image");
        return false;
    };
    if (!save(TransparentImage(pixels), folder.filePath("quolmes-32.png")))
        return 1;
    for (const int side : DrawnSides) {
        if (!save(DrawnImage(ShapesFor(side, true)), folder.filePath(QString("quolmes-%1.png").arg(side))))
            return 1;
    }
    return WriteFile(folder.filePath("quolmes.svg"), ScalableIcon(ShapesFor(32, false))) ? 0 : 1;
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
