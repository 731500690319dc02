/*
 * Turns minisign public key lines into key structs: each must decode to 42 bytes ("Ed", an 8-byte
 * id, a 32-byte key), and any other line throws ChavePublicaInvalida carrying that line.
 */
#include "assinatura/TChavePublica.h"

#include "assinatura/Base64.h"
#include "net/TErroDoNucleo.h"

#include <algorithm>

TChavePublica LerChavePublica(std::string_view base64) {
    // "Ed", the key id, the key.
    const std::vector<unsigned char> bytes = DecodificarBase64(base64);
    TChavePublica chave;
    if (bytes.size() != 2 + chave.Id.size() + chave.Chave.size() || bytes[0] != 'E' ||
        bytes[1] != 'd') {
        throw TErroDoNucleo(TCodigoDaFalha::ChavePublicaInvalida, {std::string(base64)});
    }
    std::copy_n(bytes.begin() + 2, chave.Id.size(), chave.Id.begin());
    std::copy_n(bytes.begin() + 2 + chave.Id.size(), chave.Chave.size(), chave.Chave.begin());
    return chave;
}

TChavesPublicas LerChavesPublicas(const std::vector<std::string>& linhas) {
    TChavesPublicas chaves;
    // One bad line fails the whole list; an empty list gives no keys.
    for (const std::string& linha : linhas) {
        chaves.push_back(LerChavePublica(linha));
    }
    return chaves;
}
