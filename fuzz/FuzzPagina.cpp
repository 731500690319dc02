// Any page: read or refused with an exception, never a crash, a leak or undefined behaviour.
#include "catalog/TLeitorDePagina.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    TCatalogo catalogo;
    TLeitorDePagina leitor("1.0.6.1", [](std::string_view nome) { return nome.ends_with(".exe"); });
    try {
        leitor.LerPagina(std::string(reinterpret_cast<const char*>(dados), tamanho), catalogo);
    } catch (const std::runtime_error&) {
        // A missing or unreadable member: the listing's failure message.
    }
    catalogo.Ordenar();
    return 0;
}
