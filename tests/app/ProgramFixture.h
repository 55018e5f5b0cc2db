#pragma once

#include "QuoteFixtures.h"
#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/TFont.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class TApplication;
class TForm;

// The program's application object, started in a folder of the test's own with the given arguments
// after the program's name; error boxes are recorded instead of shown. The forms are made by
// StartForms, as the start-up makes them.
class ProgramFixture {
public:
    explicit ProgramFixture(std::vector<std::string> arguments = {});
    virtual ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    // The start-up's forms: the main window, then the About box.
    void StartForms();

    TempFolder folder;
    std::vector<std::string> errors;

private:
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    int argc_ = 0;
    std::filesystem::path previous_;
    std::unique_ptr<TApplication> application_;
};

QByteArray ReadFile(const QString& path);

// Where a control of a form sits, as the layout gives it at 96 pixels per inch.
struct Placement {
    const char* name;
    const char* className;
    const char* parent;
    int left;
    int top;
    int width;
    int height;
};

using tablerows::PrintTo;

// Checks the control's class, parent and bounds, and that the form's published field holds it.
void ExpectPlacement(const TForm& form, const Placement& row);

// The names of the form's controls in the order they were made, and of the rows in table order.
std::vector<std::string> ControlNamesInCreationOrder(const TForm& form);
std::vector<std::string> PlacementNames(const std::vector<Placement>& rows);

void ExpectFont(const TFont& font, const std::string& name, int height, TColor color, TFont::TFontStyles style);
