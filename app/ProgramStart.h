#pragma once

// The application's title: the name the running program is listed under, and the caption of its
// error boxes. The main window's own title bar stays empty.
inline constexpr char ProgramTitle[] = "What would your QUOLMES say?";

// The program's start-up inside its application object, in the order the forms depend on: the
// classes their layouts name, the application id and the title, then the main window (which counts the quotations,
// starts the chime and draws the first quotation) and the About box, which is made once the main
// window has first been painted, before any key or click reaches it. The main window becomes the
// main form.
void StartProgram();

// The same start-up in its two halves, for a caller that prepares the folder between them before
// the main window reads its quotations.
void PrepareProgram();
void CreateProgramForms();
