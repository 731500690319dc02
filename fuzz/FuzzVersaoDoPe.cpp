// Any file as an installed executable: the version walk ends, within its reads, with a version
// or none; never a read outside the bytes it was given.
#include "platform/VersaoDoPe.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    int leituras = 0;
    VersaoDoPe([&](std::uint64_t posicao, std::span<unsigned char> destino) {
        if (++leituras > kLeiturasDoPe || destino.size() > kMaiorLeituraDoPe) {
            std::abort();
        }
        if (posicao > tamanho || destino.size() > tamanho - posicao) {
            return false;
        }
        std::memcpy(destino.data(), dados + posicao, destino.size());
        return true;
    });
    return 0;
}
