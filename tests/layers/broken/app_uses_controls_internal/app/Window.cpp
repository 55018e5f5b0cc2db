#include <quolmes/controls/Fill_p.h>
