#include "quolmes/toolkit/kernel/ErrorGuard.h"
#include "quolmes/toolkit/kernel/ErrorGuard_p.h"

#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace quolmes {

namespace {

ErrorBoxFunction& ErrorBox()
{
    static ErrorBoxFunction box;
    return box;
}

std::optional<std::string>& Caption()
{
    static std::optional<std::string> caption;
    return caption;
}

bool laterErrorPending = false;

} // namespace

void ShowErrorMessage(const std::string& message)
{
    const std::string caption = Caption().value_or(std::string());
    if (ErrorBox()) {
        ErrorBox()(caption, message);
        return;
    }
    if (!Caption() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }
    QMessageBox box(QMessageBox::Critical, DecodeProgramText(caption), DecodeProgramText(message), QMessageBox::Ok);
    box.exec();
}

std::string ErrorMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "An error of an unknown kind occurred.";
    }
}

void HandleException(std::exception_ptr error)
{
    ShowErrorMessage(ErrorMessage(std::move(error)));
}

void HandleExceptionLater(std::exception_ptr error)
{
    if (QCoreApplication::instance() == nullptr) {
        HandleException(std::move(error));
        return;
    }
    if (laterErrorPending)
        return;
    laterErrorPending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [error = std::move(error)] {
        // The box may fail to show (no memory left for it) and hand on an error of its own; the
        // errors of later paints are reported all the same.
        struct PendingCleared {
            ~PendingCleared() { laterErrorPending = false; }
        } cleared;
        HandleException(error);
    });
}

void SetErrorBoxCaption(std::optional<std::string> caption)
{
    Caption() = std::move(caption);
}

void SetErrorBox(ErrorBoxFunction box)
{
    ErrorBox() = std::move(box);
}

} // namespace quolmes
