#pragma once

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QApplication;
class TForm;

// The program's application object: its title, its forms, the message loop and the error box.
// Exactly one exists while the program runs; Application points to it.
class TApplication : public QObject {
    Q_OBJECT

public:
    // Starts the toolkit over Qt: a Qt application object unless one exists already (as in tests),
    // the classic system colours with a Qt palette to match, and the program's icon, the resource
    // images under ":/MAINICON/". argc and argv must outlive the application object.
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The name the desktop gives the running program and the caption of the error boxes. It is
    // the program's file name until the program sets it.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title);

    // The name of the program's desktop entry, without ".desktop", such as "org.example.Viewer":
    // the desktop ties the windows to the entry by it (its icon, its name in the task list), and on
    // Wayland it is the windows' app id. The toolkit has none of its own: it is empty, and Qt's
    // desktop file name is left as it is, until a program sets its id, which it does before it
    // creates its first form.
    const std::string& ApplicationId() const { return applicationId_; }
    void SetApplicationId(std::string_view applicationId);

    // Whether the windows follow the desktop's colours. By default they keep the classic colours
    // they were designed in, whatever the desktop's theme, because stored layouts fix text colours
    // (black captions on the button face) that a dark theme would leave unreadable. A program
    // whose layouts take every colour from the system colours may follow a light or dark desktop;
    // it says so before it creates its forms.
    bool DesktopColors() const { return desktopColors_; }
    void SetDesktopColors(bool follow);

    // The program's arguments after its own name, once Qt has taken its own options out of them.
    const std::vector<std::string>& Arguments() const { return arguments_; }
    // Puts these in their place: for a program that reads its command line itself and hands Qt
    // only Qt's options, so that Qt cannot take an argument for one of them.
    void SetArguments(std::vector<std::string> arguments);

    // Creates a form of class T, owned by the application: constructs it, sets reference, then
    // loads its stored layout and raises its OnCreate. The first form created becomes the main
    // form. An error in OnCreate is shown in the error box and the form is complete all the same. A
    // layout that cannot be loaded stops the start-up: the error goes to the standard error and the
    // error box, reference is left null, no further form is created and Run returns at once with
    // exit code 1.
    template <typename T>
    void CreateForm(T*& reference)
    {
        static_assert(std::is_base_of_v<TForm, T>);
        reference = nullptr;
        if (startupFailed_)
            return;
        T* form = new T(this);
        reference = form;
        if (!ConstructForm(*form))
            reference = nullptr;
    }

    // Creates a form of class T as CreateForm does, but only once the main form has first been
    // painted, so that the first paint does not wait for it: when the message loop is next idle
    // after that paint, before any input event that comes earlier is dispatched, at the start of
    // Run when there is no main form to paint, or when CreateWaitingForms is called. reference stays
    // null until then. An error in its layout is reported as in CreateForm and ends the message
    // loop with exit code 1.
    template <typename T>
    void CreateFormAfterFirstPaint(T*& reference)
    {
        static_assert(std::is_base_of_v<TForm, T>);
        reference = nullptr;
        waitingForms_.emplace_back([this, &reference] { CreateForm(reference); });
    }
    // Creates the forms that wait for the first paint now, in the order they were asked for.
    void CreateWaitingForms();

    TForm* MainForm() const;

    // Shows the main form and dispatches events until the application terminates; returns the
    // exit code. Without a main form (a program that shows controls of its own) the loop also ends,
    // with exit code 0, when the last window is closed. With the environment variable
    // QUOLMES_FIRST_PAINT_FD naming an open file descriptor, the line "painted" goes to it once the
    // main form has first been painted, and the application terminates then, once the forms that
    // wait for the first paint are made: a launcher times the start-up by it.
    int Run();
    // Dispatches the events that are waiting, without waiting for more, and returns.
    void ProcessMessages();
    // Ends the message loop, and every modal loop inside it, with exit code 0. Called before Run,
    // it keeps Run from showing anything.
    void Terminate();
    bool Terminated() const { return terminated_; }

private:
    bool ConstructForm(TForm& form);
    void ReportStartupError(const std::string& message);

    std::unique_ptr<QApplication> ownApplication_;
    std::string programName_;
    // The X display named by -display or DISPLAY when this object started Qt.
    std::string display_;
    std::string title_;
    std::string applicationId_;
    std::vector<std::string> arguments_;
    std::vector<std::function<void()>> waitingForms_;
    QPointer<TForm> mainForm_;
    bool desktopColors_ = false;
    bool terminated_ = false;
    bool startupFailed_ = false;
    int exitCode_ = 0;
};

// The application object while one exists, otherwise nullptr.
extern TApplication* Application;
