#include "toolkit/kernel/WindowFixtures.h"

#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/widgets/TButton.h"

#include <QFont>
#include <QFontInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ButtonWindow : public TWinControl {
public:
    ButtonWindow()
        : TWinControl(nullptr)
    {
        SetTopLevel(true);
        SetBounds(0, 0, 200, 100);
    }
};

class ButtonTest : public testing::Test {
protected:
    ButtonTest()
    {
        button.SetParent(&window);
        button.SetBounds(10, 20, 113, 23);
        QObject::connect(&button, &TControl::OnClick, [this](QObject* sender) {
            ++clicks;
            lastSender = sender;
        });
    }

    QPushButton& Native() { return *static_cast<QPushButton*>(button.Widget()->focusProxy()); }

    ErrorBoxRecorder errors;
    ButtonWindow window;
    TButton button{nullptr};
    int clicks = 0;
    QObject* lastSender = nullptr;
};

TEST_F(ButtonTest, IsANativePushButtonOverTheWholeControl)
{
    EXPECT_EQ(Native().geometry(), QRect(0, 0, 113, 23));
    EXPECT_EQ(button.Widget()->geometry(), QRect(10, 20, 113, 23));
    EXPECT_TRUE(button.TabStop());
    EXPECT_FALSE(button.Default());
    EXPECT_FALSE(button.Cancel());
}

TEST_F(ButtonTest, TheCaptionKeepsItsAccessKeyMark)
{
    button.SetCaption("&Copy to the Clipboard");
    EXPECT_EQ(Native().text(), "&Copy to the Clipboard");
    EXPECT_EQ(Native().shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    button.SetCaption("Fish && chips \xE0 la carte");
    EXPECT_EQ(Native().text(), QString::fromUtf8("Fish && chips \xC3\xA0 la carte"));
}

TEST_F(ButtonTest, TheFontReachesTheNativeButton)
{
    button.Font()->SetName("MS Sans Serif");
    button.Font()->SetHeight(-11);
    button.Font()->SetStyle(TFont::fsBold);
    button.Font()->SetColor(clRed);
    const QFont font = Native().font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(Native().palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_FALSE(button.ParentFont());
}

TEST_F(ButtonTest, PressingItRaisesOnClickWithTheButtonAsSender)
{
    Native().click();
    button.Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(lastSender, &button);
}

TEST_F(ButtonTest, EnterAndSpacePressTheFocusedButtonButEscDoesNot)
{
    window.SetVisible(true);
    QTest::keyClick(&Native(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(&Native(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(&Native(), Qt::Key_Escape);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheAccessKeyPressesTheButtonAndLeavesTheFocusWhereItWas)
{
    TButton other(nullptr);
    other.SetParent(&window);
    window.SetVisible(true);
    other.Widget()->setFocus();
    button.SetCaption("&More");
    QShortcutEvent shortcut(QKeySequence(Qt::ALT | Qt::Key_M), 0);
    QCoreApplication::sendEvent(&Native(), &shortcut);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(window.Widget()->focusWidget(), other.Widget()->focusProxy());
}

TEST_F(ButtonTest, ADisabledButtonCannotBePressed)
{
    button.SetEnabled(false);
    window.SetVisible(true);
    QTest::mouseClick(&Native(), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AnErrorInTheHandlerGoesToTheErrorBox)
{
    QObject::connect(&button, &TControl::OnClick, [](QObject*) { throw std::runtime_error("handler failed"); });
    Native().click();
    ASSERT_EQ(errors.Boxes.size(), 1u);
    EXPECT_EQ(errors.Boxes[0].message, "handler failed");
}

} // namespace
