// Feeds arbitrary bytes to the stored-layout reader as the layout of a form that can hold every
// component class. Each input must either load or fail with an ELayoutError that names a line of
// the layout, and the form must free every component the input made, whichever way it ended.

#include "support/FuzzRule.h"
#include "support/LayoutStandIns.h"

#include "quolmes/controls/FountainFill.h"
#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/base/ComponentClasses.h"
#include "quolmes/toolkit/graphics/Palette.h"
#include "quolmes/toolkit/kernel/TControl.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/kernel/TForm_p.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/layout/LayoutReader_p.h"
#include "quolmes/toolkit/widgets/TBevel.h"
#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/widgets/TImage.h"
#include "quolmes/toolkit/widgets/TLabel.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <system_error>
#include <vector>

using namespace quolmes;

namespace {

// A plain component with a property of every kind a layout can set, a few it cannot, and events.
class TFuzzThing : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Number READ Number WRITE SetNumber)
    Q_PROPERTY(short Small READ Small WRITE SetSmall)
    Q_PROPERTY(unsigned char Depth READ Depth WRITE SetDepth)
    Q_PROPERTY(unsigned int Mask READ Mask WRITE SetMask)
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(TKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(TOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(QByteArray Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(TTestFont* Font READ Font)
    Q_PROPERTY(QObject* Nothing READ Nothing)
    Q_PROPERTY(int Measured READ Measured)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)

public:
    enum TKind { tkNone, tkFirst, tkSecond };
    Q_ENUM(TKind)
    enum TOption { toOne = 1, toTwo = 2, toFour = 4 };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    explicit TFuzzThing(QObject* owner)
        : QObject(owner)
        , font_(new TTestFont(this))
    {
    }

    int Number() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    short Small() const { return small_; }
    void SetSmall(short small) { small_ = small; }
    unsigned char Depth() const { return depth_; }
    void SetDepth(unsigned char depth) { depth_ = depth; }
    unsigned int Mask() const { return mask_; }
    void SetMask(unsigned int mask) { mask_ = mask; }
    qint64 Tag() const { return tag_; }
    void SetTag(qint64 tag) { tag_ = tag; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    TKind Kind() const { return kind_; }
    void SetKind(TKind kind) { kind_ = kind; }
    TOptions Options() const { return options_; }
    void SetOptions(TOptions options) { options_ = options; }
    QByteArray Caption() const { return caption_; }
    void SetCaption(const QByteArray& caption) { caption_ = caption; }
    QByteArray Data() const { return data_; }
    void SetData(const QByteArray& data) { data_ = data; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    TTestFont* Font() const { return font_; }
    QObject* Nothing() const { return nullptr; }
    int Measured() const { return 0; }
    double Ratio() const { return ratio_; }
    void SetRatio(double ratio) { ratio_ = ratio; }

signals:
    void OnClick(QObject* Sender);
    void OnChange(int Amount);

private:
    int number_ = 0;
    short small_ = 0;
    unsigned char depth_ = 1;
    unsigned int mask_ = 0;
    qint64 tag_ = 0;
    bool checked_ = false;
    TKind kind_ = tkNone;
    TOptions options_;
    QByteArray caption_;
    QByteArray data_;
    QString hint_;
    TTestFont* font_;
    double ratio_ = 0;
};

// The form every input is a layout of: a field for a component of each kind, and handlers for the
// events, among them those the program's own layouts name, so that they serve as seeds with just
// their root class changed.
class TFuzzForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TFountainFill* FountainFill1 MEMBER FountainFill1)
    Q_PROPERTY(TFountainFill* FountainFill2 MEMBER FountainFill2)
    Q_PROPERTY(TWinControl* Panel1 MEMBER Panel1)
    Q_PROPERTY(TGraphicControl* Image1 MEMBER Image1)
    Q_PROPERTY(TControl* Control1 MEMBER Control1)
    Q_PROPERTY(TFuzzThing* Thing1 MEMBER Thing1)
    Q_PROPERTY(TLabel* lblQuote MEMBER lblQuote)
    Q_PROPERTY(TButton* btnClose MEMBER btnClose)
    Q_PROPERTY(TPanel* Panel2 MEMBER Panel2)
    Q_PROPERTY(TLabelEffect* LabelEffect1 MEMBER LabelEffect1)
    Q_PROPERTY(int Count MEMBER Count)

public:
    TFuzzForm()
        : TForm(nullptr, QString())
    {
    }

    Q_INVOKABLE void FormShow(QObject*) { }

    TFountainFill* FountainFill1 = nullptr;
    TFountainFill* FountainFill2 = nullptr;
    TWinControl* Panel1 = nullptr;
    TGraphicControl* Image1 = nullptr;
    TControl* Control1 = nullptr;
    TFuzzThing* Thing1 = nullptr;
    TLabel* lblQuote = nullptr;
    TButton* btnClose = nullptr;
    TPanel* Panel2 = nullptr;
    TLabelEffect* LabelEffect1 = nullptr;
    int Count = 0;

signals:
    void OnResize(int Width);

public slots:
    void FormCreate(QObject*) { }
    void ButtonClick(QObject*) { }
    void AmountChanged(int) { }
    void btnCloseClick(QObject*) { }
    void btnAgainClick(QObject*) { }
    void btnAboutClick(QObject*) { }
    void btnClipbrdClick(QObject*) { }
    void btnOKClick(QObject*) { }
};

// Every component an input made, to see that the form freed them all.
std::vector<QPointer<QObject>>& Made()
{
    static std::vector<QPointer<QObject>> made;
    return made;
}

// Makes className known to layouts, keeping track of every component made of it.
void RegisterTracked(const char* className, QObject* (*make)(QObject* owner))
{
    ComponentClasses::Register(className, [make](QObject* owner, QObject*) {
        QObject* component = make(owner);
        Made().emplace_back(component);
        return component;
    });
}

template <typename T>
void Register(const char* className)
{
    RegisterTracked(className, [](QObject* owner) -> QObject* { return new T(owner); });
}

// The classes a layout may name: every component class of the toolkit and the controls, and the
// stand-ins above. A class added to either belongs here too, with its header above.
void RegisterLayoutClasses()
{
    Register<TControl>("TControl");
    Register<TGraphicControl>("TGraphicControl");
    Register<TWinControl>("TWinControl");
    Register<TLabel>("TLabel");
    Register<TPanel>("TPanel");
    Register<TButton>("TButton");
    Register<TImage>("TImage");
    Register<TBevel>("TBevel");
    RegisterTracked("TForm", [](QObject* owner) -> QObject* { return new TForm(owner, QString()); });
    Register<TFountainFill>("TFountainFill");
    Register<TLabelEffect>("TLabelEffect");
    Register<TFuzzThing>("TFuzzThing");
    Register<TTestFont>("TFuzzFont");
}

// Like Check, and shows the message that broke the rule, its unprintable bytes in hex.
void CheckMessage(bool holds, const char* rule, std::string_view message)
{
    if (holds)
        return;
    std::fprintf(stderr, "layout_fuzz: message: ");
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\x%02X", byte);
    }
    std::fputc('\n', stderr);
    Check(false, rule);
}

// A message of the form "Fuzz.layout:LINE: what was wrong", LINE one of the layout's lines, in
// printable ASCII so that an error box shows it as it stands.
void CheckErrorMessage(std::string_view message, const QByteArray& text)
{
    constexpr std::string_view prefix = "Fuzz.layout:";
    CheckMessage(message.substr(0, prefix.size()) == prefix, "the message begins with the layout's name", message);
    for (const char c : message)
        CheckMessage(c >= 0x20 && c < 0x7F, "the message holds printable ASCII only", message);
    const std::string_view rest = message.substr(prefix.size());
    int line = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
    CheckMessage(error == std::errc(), "a line number follows the layout's name", message);
    CheckMessage(line >= 1 && line <= text.count('\n') + 1, "the line number is a line of the layout", message);
    const std::string_view detail(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
    CheckMessage(detail.size() > 2 && detail.substr(0, 2) == ": ", "a description follows the line number", message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    RegisterLayoutClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Made().clear();
    {
        TFuzzForm form;
        try {
            FormLayoutText::Construct(form, text, "Fuzz.layout");
        } catch (const ELayoutError& error) {
            CheckErrorMessage(error.what(), text);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "layout_fuzz: %s\n", error.what());
            Check(false, "a layout fails only with ELayoutError");
        }
    }
    // A component may leave its last objects to Qt's deferred deletion; they count as freed only
    // once that has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QObject>& component : Made())
        Check(component.isNull(), "the form frees every component the layout made");
    Check(LivePaletteCount() == 0, "no palette outlives the form");
    Made().clear();
    return 0;
}

Q_DECLARE_OPERATORS_FOR_FLAGS(TFuzzThing::TOptions)

#include "LayoutFuzz.moc"
