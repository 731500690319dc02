/*
 * Checks TSha256 against the standard's example messages. Each message is fed through Acrescentar
 * in pieces of a fixed size, and the 32 bytes from Concluir are compared as lowercase hex. Piece
 * sizes of 7 and 65,537 cut the input across block boundaries at uneven points, so partial-block
 * buffering is exercised as well as hashing a message in one call.
 */
#include "platform/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes the high nibble first, then the low one; for example, byte 0xba gives "ba".
std::string EmHex(const std::array<unsigned char, 32>& bytes) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += kDigitos[byte >> 4];
        hex += kDigitos[byte & 0x0f];
    }
    return hex;
}

struct TVetor {
    std::string Mensagem;
    std::size_t Pedaco;  // how much each call adds
    std::string Resumo;
};

// FIPS 180-2's examples, fed whole and in uneven pieces; built for Linux and for Windows, so
// both systems' hashes answer the same.
TEST(Sha256, ResumeOsExemplosDoPadrao) {
    const std::string dois = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const std::string milhao(1'000'000, 'a');
    const std::vector<TVetor> vetores = {
        {"", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", 3, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {dois, dois.size(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {dois, 7, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {milhao, 65'537, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& vetor : vetores) {
        SCOPED_TRACE(vetor.Mensagem.substr(0, 16) + " em pedaços de " +
                     std::to_string(vetor.Pedaco));
        TSha256 sha;
        // For the empty message the loop never runs, so Concluir hashes nothing. The last piece
        // may be shorter: 1,000,000 in pieces of 65,537 leaves a final 16,945 bytes.
        for (std::size_t i = 0; i < vetor.Mensagem.size(); i += vetor.Pedaco) {
            const std::string pedaco = vetor.Mensagem.substr(i, vetor.Pedaco);
            sha.Acrescentar(pedaco.data(), pedaco.size());
        }
        EXPECT_EQ(EmHex(sha.Concluir()), vetor.Resumo);
    }
}

}  // namespace
