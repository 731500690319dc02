/*
 * Decodes padded standard base64 with libsodium, refusing any text it does not consume to the very
 * end.
 */
#include "assinatura/Base64.h"

#include "net/TErroDoNucleo.h"

#include <sodium.h>

std::vector<unsigned char> DecodificarBase64(std::string_view texto) {
    // Room for the decoded bytes plus 3 spare: a minisign key's 56 characters give 42 + 3 = 45,
    // trimmed afterwards to the 42 decoded.
    std::vector<unsigned char> bytes(texto.size() / 4 * 3 + 3);
    std::size_t tamanho = 0;
    const char* fim = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), texto.data(), texto.size(), nullptr, &tamanho,
                          &fim, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        fim != texto.data() + texto.size()) {
        throw TErroDoNucleo(TCodigoDaFalha::Base64Invalido);
    }
    bytes.resize(tamanho);
    return bytes;
}
