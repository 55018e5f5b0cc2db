// A whole session of the program without a display, for a memory checker to watch: the real start-up,
// fifty draws, a copy to the clipboard, the About box opened and closed, and "Close". Called as
// scripted_session FOLDER, with FOLDER holding the quotes file and the chime. Exits with 0 when the
// session ran as scripted, 1 otherwise.

#include "ProgramStart.h"
#include "Unit1.h"
#include "Unit2.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/widgets/TButton.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int Draws = 50;

bool failed = false;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "scripted_session: %s\n", what);
        failed = true;
    }
}

// Runs inside the message loop, once the main window is shown and painted and the About box made
// after that paint; a box that never comes fails the session.
void Script()
{
    static int waited = 0;
    if (AboutBox == nullptr) {
        Check(++waited < 500, "the About box was not made after the main window was painted");
        if (!failed)
            QTimer::singleShot(10, Script);
        else
            Application->Terminate();
        return;
    }
    // Each draw is painted before the next, so that the checker sees the drawing code at work too.
    for (int i = 0; i < Draws; ++i) {
        Form1->btnAgain->Click();
        QCoreApplication::processEvents();
    }
    Form1->btnClipbrd->Click();
    Check(!QGuiApplication::clipboard()->text().isEmpty(), "the clipboard holds no quotation after a copy");

    // The box is modal, so "OK" must be pressed from inside its own loop; the delay lets it be
    // shown and painted first.
    QTimer::singleShot(200, [] { AboutBox->btnOK->Click(); });
    Form1->btnAbout->Click();
    Check(AboutBox->ModalResult() != TForm::mrNone, "the About box returned without a modal result");

    Form1->btnClose->Click();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scripted_session FOLDER\n");
        return 1;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "scripted_session: cannot enter %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    int code = 1;
    {
        int qtArgc = 1;
        TApplication application(qtArgc, argv);
        StartProgram();
        Check(Form1 != nullptr, "the main window was not created");
        if (!failed) {
            QTimer::singleShot(0, Script);
            code = Application->Run();
        }
    }
    Form1 = nullptr;
    AboutBox = nullptr;
    return failed ? 1 : code;
}
