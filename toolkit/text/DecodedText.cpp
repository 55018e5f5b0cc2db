#include "quolmes/toolkit/text/DecodedText.h"

#include "quolmes/toolkit/text/ProgramText_p.h"

namespace quolmes {

QString DecodedText(std::string_view bytes)
{
    return DecodeProgramText(bytes);
}

} // namespace quolmes
