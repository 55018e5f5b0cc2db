#include "ProgramFixture.h"

#include "ProgramStart.h"
#include "Unit1.h"
#include "Unit2.h"
#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"
#include "quolmes/toolkit/kernel/ErrorGuard_p.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/kernel/TControl.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/kernel/TWinControl.h"

#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

using namespace quolmes;

ProgramFixture::ProgramFixture(std::vector<std::string> arguments)
    : arguments_(std::move(arguments))
    , previous_(std::filesystem::current_path())
{
    SetErrorBox([this](const std::string&, const std::string& message) { errors.push_back(message); });
    std::filesystem::current_path(folder.Path());
    arguments_.insert(arguments_.begin(), "quolmes");
    for (std::string& argument : arguments_)
        argv_.push_back(argument.data());
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(arguments_.size());
    application_ = std::make_unique<TApplication>(argc_, argv_.data());
    PrepareProgram();
}

ProgramFixture::~ProgramFixture()
{
    application_.reset();
    Form1 = nullptr;
    AboutBox = nullptr;
    std::filesystem::current_path(previous_);
    SetErrorBox({});
    ResetSystemColors();
}

void ProgramFixture::StartForms()
{
    CreateProgramForms();
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(AboutBox, nullptr) << "the About box waits for the main window's first paint";
    Application->CreateWaitingForms();
    ASSERT_NE(AboutBox, nullptr);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectPlacement(const TForm& form, const Placement& row)
{
    const auto* control = form.findChild<TControl*>(row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), row.className);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->objectName(), row.parent);
    EXPECT_EQ(control->Left(), row.left);
    EXPECT_EQ(control->Top(), row.top);
    EXPECT_EQ(control->Width(), row.width);
    EXPECT_EQ(control->Height(), row.height);
    EXPECT_EQ(form.property(row.name).value<QObject*>(), control) << "the published field holds it";
}

std::vector<std::string> ControlNamesInCreationOrder(const TForm& form)
{
    std::vector<std::string> names;
    for (const QObject* child : form.children()) {
        if (qobject_cast<const TControl*>(child) != nullptr)
            names.push_back(child->objectName().toStdString());
    }
    return names;
}

std::vector<std::string> PlacementNames(const std::vector<Placement>& rows)
{
    std::vector<std::string> names;
    for (const Placement& row : rows)
        names.emplace_back(row.name);
    return names;
}

void ExpectFont(const TFont& font, const std::string& name, int height, TColor color, TFont::TFontStyles style)
{
    EXPECT_EQ(font.Name(), name);
    EXPECT_EQ(font.Height(), height);
    EXPECT_EQ(font.Color(), color);
    EXPECT_EQ(font.Style(), style);
}
