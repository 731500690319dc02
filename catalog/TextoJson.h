#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// The text as a JSON string literal, quotes included.
std::string TextoJson(std::string_view texto);
// The same literal added to the end of saida.
void AcrescentarJson(std::string& saida, std::string_view texto);

// The same literal, streamed as it is made (saida << TLiteralJson{texto}): no copy of a long
// text in between.
struct TLiteralJson {
    std::string_view Texto;
};
std::ostream& operator<<(std::ostream& saida, TLiteralJson literal);
