#pragma once

// Makes every class that the program's stored layouts name known to the layout reader.
void RegisterLayoutClasses();
