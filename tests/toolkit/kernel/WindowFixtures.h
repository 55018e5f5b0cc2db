#pragma once

#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Records every error box instead of showing it, for as long as it lives.
class ErrorBoxRecorder {
public:
    struct Box {
        std::string caption;
        std::string message;
    };

    ErrorBoxRecorder();
    ~ErrorBoxRecorder();
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    std::vector<Box> Boxes;
};

// A stored layout in a file of its own, which a form reads at construction like a resource.
class LayoutFile {
public:
    explicit LayoutFile(const QByteArray& text, const QString& name = "Test.layout");
    const QString& Path() const { return path_; }

private:
    QTemporaryDir folder_;
    QString path_;
};

// The windowed classes the test layouts name.
void RegisterWindowClasses();

// A form whose layout comes from NextLayout, with two buttons, a panel and handlers that count.
class TTestForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TButton* Button2 MEMBER Button2)
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1)

public:
    explicit TTestForm(QObject* owner);

    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TPanel* Panel1 = nullptr;

    Q_INVOKABLE void FormCreate(QObject* Sender);
    Q_INVOKABLE void Button1Click(QObject* Sender);
    Q_INVOKABLE void Button2Click(QObject* Sender);

    int Creates = 0;
    int Button1Clicks = 0;
    int Button2Clicks = 0;

    // The layout the next form reads.
    static inline QString NextLayout;
    // Run by FormCreate and Button1Click, when set.
    static inline std::function<void(TTestForm&)> OnFormCreate;
    static inline std::function<void(TTestForm&)> OnButton1Click;
};

// An application object over the test program's Qt application, with error boxes recorded and the
// classic system colours put back at the end.
class ApplicationTest : public testing::Test {
protected:
    ApplicationTest();
    ~ApplicationTest() override;

    ErrorBoxRecorder errors;
    int argc = 1;
    char programName[8] = "quolmes";
    char* argv[2] = {programName, nullptr};
    TApplication application;
};

// The test form's layout: its panel and two buttons, with FormCreate and the buttons' handlers.
extern const QByteArray TestFormLayout;

// An application object whose forms read TestFormLayout.
class ApplicationFormTest : public ApplicationTest {
protected:
    ApplicationFormTest();

    LayoutFile layout{TestFormLayout};
    TTestForm* form = nullptr;
};
