#pragma once

// Stops a fuzz run when a rule is broken, so that libFuzzer keeps the input that broke it. The
// message names the fuzz target and the rule.
void Check(bool holds, const char* rule);
