/*
 * Reads the file version out of a PE file's version resource, using only a byte reader the caller
 * supplies. VersaoDoPe checks the DOS and PE headers, finds the resource directory and the section
 * table, and builds a TImagem that maps RVAs to file offsets. TArvoreDeRecursos then walks the
 * type, name and language folders down to the version's data entry. LerVersaoInfo checks the
 * VS_VERSIONINFO header and formats its fixed file version. Every read goes through one TLeitura,
 * whose count and size caps bound the whole walk, and any failed check or short read yields
 * nullopt.
 */
#include "platform/VersaoDoPe.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t kTipoVersao = 16;  // RT_VERSION
// Must open VS_FIXEDFILEINFO, which is checked at kInicioDaFixa.
constexpr std::uint32_t kAssinaturaDaVersao = 0xFEEF04BD;
// This is the high bit of a resource entry's offset. When set, the rest is a subfolder's offset
// within the tree; when clear, it points to a data entry.
constexpr std::uint32_t kEhSubpasta = 0x80000000;
// Each section header is 40 bytes. 96 of them take 3840 bytes, which is under kMaiorLeituraDoPe,
// so the whole table fits in one read.
constexpr std::size_t kTamanhoDaSecao = 40;
constexpr std::size_t kMaximoDeSecoes = 96;  // the loader's own limit
// std::size counts the terminating null too, so the key check compares 16 UTF-16 units, the null
// included.
constexpr char16_t kChaveDaVersao[] = u"VS_VERSION_INFO";

struct TSecao {
    std::uint32_t Endereco;  // RVA
    std::uint32_t Tamanho;   // of its bytes in the file
    std::uint32_t Posicao;   // in the file
};

// Little-endian: bytes 0x34, 0x12 at i give 0x1234. The caller must keep i + 1 inside b.
std::uint32_t U16(std::span<const unsigned char> b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i] | (b[i + 1] << 8));
}

std::uint32_t U32(std::span<const unsigned char> b, std::size_t i) {
    return U16(b, i) | (U16(b, i + 2) << 16);
}

// Every read of the walk goes through here, so a hostile file cannot make it read more.
class TLeitura {
public:
    explicit TLeitura(const TLerTrecho& ler) : FLer(ler) {}

    // A read of more than kMaiorLeituraDoPe bytes, or one past the kLeiturasDoPe-th, is refused
    // without reading. A read that FLer fails still uses up one of the allowance.
    std::optional<std::vector<unsigned char>> Ler(std::uint64_t posicao, std::size_t tamanho) {
        if (tamanho > kMaiorLeituraDoPe || FFeitas == kLeiturasDoPe) {
            return std::nullopt;
        }
        ++FFeitas;
        std::vector<unsigned char> bytes(tamanho);
        if (!FLer(posicao, bytes)) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    // Held by reference: the TLerTrecho passed in must outlive this object, as it does inside
    // VersaoDoPe.
    const TLerTrecho& FLer;
    int FFeitas = 0;
};

// Maps RVAs onto file offsets through the section list read from the section table.
class TImagem {
public:
    TImagem(TLeitura& leitura, std::vector<TSecao> secoes)
        : FLeitura(leitura), FSecoes(std::move(secoes)) {}

    // tamanho bytes at an RVA, all inside one section's bytes in the file.
    std::optional<std::vector<unsigned char>> Ler(std::uint64_t rva, std::size_t tamanho) {
        for (const TSecao& secao : FSecoes) {
            // The test is done in 64 bits, so an RVA near 4 GiB plus tamanho cannot wrap. A range
            // that straddles two sections, or reaches past a section's raw bytes, matches no
            // section.
            if (rva >= secao.Endereco &&
                rva + tamanho <= std::uint64_t{secao.Endereco} + secao.Tamanho) {
                // Example: a section at RVA 0x2000 stored at file offset 0x600 maps RVA 0x2010 to
                // 0x610.
                return FLeitura.Ler(secao.Posicao + (rva - secao.Endereco), tamanho);
            }
        }
        return std::nullopt;
    }

private:
    TLeitura& FLeitura;
    std::vector<TSecao> FSecoes;
};

// The target of a data entry. Its RVA is an image RVA, not a tree offset, so it is read through
// TImagem directly.
struct TRecurso {
    std::uint32_t Rva;
    std::uint32_t Tamanho;
};

// Walks the resource directory. Its offsets are relative to FBase and must stay within FTamanho.
class TArvoreDeRecursos {
public:
    TArvoreDeRecursos(TImagem& imagem, std::uint32_t base, std::uint32_t tamanho)
        : FImagem(imagem), FBase(base), FTamanho(tamanho) {}

    // The version resource: type 16, then its first name and its first language.
    std::optional<TRecurso> Versao() {
        // Each level must be a subfolder. A missing or non-folder step turns every later step into
        // nullopt.
        const auto nome = Subpasta(Entrada(0, kTipoVersao));
        const auto idioma = nome ? Subpasta(Entrada(*nome, std::nullopt)) : std::nullopt;
        const auto folha = idioma ? Entrada(*idioma, std::nullopt) : std::nullopt;
        // The language entry must point to a data entry (high bit clear), not to yet another
        // folder.
        if (!folha || (*folha & kEhSubpasta) != 0) {
            return std::nullopt;
        }
        // The data entry is 16 bytes, with the RVA at 0 and the size at 4.
        const auto dados = LerNaArvore(*folha, 16);
        if (!dados) {
            return std::nullopt;
        }
        return TRecurso{U32(*dados, 0), U32(*dados, 4)};
    }

private:
    // Example: 0x80000018 gives the subfolder at tree offset 0x18, while a bare 0x18 is a data
    // entry and gives nullopt.
    static std::optional<std::uint32_t> Subpasta(std::optional<std::uint32_t> entrada) {
        if (!entrada || (*entrada & kEhSubpasta) == 0) {
            return std::nullopt;
        }
        return *entrada & ~kEhSubpasta;
    }

    // Where the entry with that id, or the first entry, of the folder at `pasta` points.
    std::optional<std::uint32_t> Entrada(std::uint32_t pasta, std::optional<std::uint32_t> id) {
        const auto cabecalho = LerNaArvore(pasta, 16);
        if (!cabecalho) {
            return std::nullopt;
        }
        // The folder header is 16 bytes, and the counts of named entries and id entries sit at 12
        // and 14.
        const std::uint32_t nomeadas = U16(*cabecalho, 12);
        const std::uint32_t total = nomeadas + U16(*cabecalho, 14);
        // Named entries come first; ids follow.
        const std::uint32_t primeira = id ? nomeadas : 0;
        // With an id, only the id entries are scanned; without one, only the first entry of any
        // kind is read. Example: 2 named and 3 id entries give a total of 5. With an id, primeira
        // is 2 and quantas is 3, so 24 bytes are read at pasta + 32.
        const std::uint32_t quantas = id ? total - nomeadas : (total == 0 ? 0 : 1);
        // More than 512 entries would not fit in one read of kMaiorLeituraDoPe bytes.
        if (quantas == 0 || quantas > kMaiorLeituraDoPe / 8) {
            return std::nullopt;
        }
        const auto entradas = LerNaArvore(std::uint64_t{pasta} + 16 + primeira * 8ull, quantas * 8);
        if (!entradas) {
            return std::nullopt;
        }
        for (std::uint32_t i = 0; i < quantas; ++i) {
            if (!id || U32(*entradas, i * 8) == *id) {
                return U32(*entradas, i * 8 + 4);
            }
        }
        return std::nullopt;
    }

    std::optional<std::vector<unsigned char>> LerNaArvore(std::uint64_t posicao,
                                                          std::size_t tamanho) {
        // Bounded by the directory size taken from the data directory, so a folder offset cannot
        // lead outside the directory.
        if (posicao + tamanho > FTamanho) {
            return std::nullopt;
        }
        return FImagem.Ler(FBase + posicao, tamanho);
    }

    TImagem& FImagem;
    std::uint32_t FBase;
    std::uint32_t FTamanho;
};

std::optional<std::string> LerVersaoInfo(TImagem& imagem, const TRecurso& recurso) {
    // VS_VERSIONINFO: three words, its key and the padding to 40, then VS_FIXEDFILEINFO.
    constexpr std::size_t kInicioDaFixa = 40;
    // 92 bytes: the 40 up to the fixed info plus its 52.
    constexpr std::size_t kTamanho = kInicioDaFixa + 52;
    if (recurso.Tamanho < kTamanho) {
        return std::nullopt;
    }
    const auto bytes = imagem.Ler(recurso.Rva, kTamanho);
    // wLength must cover those 92 bytes, and wValueLength must cover the whole fixed info.
    if (!bytes || U16(*bytes, 0) < kTamanho || U16(*bytes, 2) < 52) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < std::size(kChaveDaVersao); ++i) {
        // The key starts at byte 6, after wLength, wValueLength and wType.
        if (U16(*bytes, 6 + i * 2) != kChaveDaVersao[i]) {
            return std::nullopt;
        }
    }
    if (U32(*bytes, kInicioDaFixa) != kAssinaturaDaVersao) {
        return std::nullopt;
    }
    // These are dwFileVersionMS and dwFileVersionLS. Example: ms 0x00020003 and ls 0x00040005 give
    // 2.3.4.5.
    const std::uint32_t ms = U32(*bytes, kInicioDaFixa + 8);
    const std::uint32_t ls = U32(*bytes, kInicioDaFixa + 12);
    // The longest result, four 65535s joined by dots, is 23 characters.
    std::array<char, 48> texto{};
    std::snprintf(texto.data(), texto.size(), "%u.%u.%u.%u", ms >> 16, ms & 0xFFFF, ls >> 16,
                  ls & 0xFFFF);
    return std::string(texto.data());
}

}  // namespace

std::optional<std::string> VersaoDoPe(const TLerTrecho& ler) {
    TLeitura leitura(ler);
    // e_lfanew, the PE header's offset, lies at 0x3C within these 64 bytes.
    const auto dos = leitura.Ler(0, 64);
    if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z') {
        return std::nullopt;
    }
    const std::uint64_t pe = U32(*dos, 0x3C);
    // The signature, the COFF header and the optional header up to the resource directory
    // of the larger kind (PE32+).
    constexpr std::size_t kCabecalhos = 4 + 20 + 112 + 3 * 8;
    // 4 + 20 + 112 + 24 = 160 bytes, which is enough for either kind of optional header.
    const auto cabecalhos = leitura.Ler(pe, kCabecalhos);
    if (!cabecalhos || U32(*cabecalhos, 0) != 0x00004550) {  // "PE\0\0"
        return std::nullopt;
    }
    // NumberOfSections and SizeOfOptionalHeader, each shifted by the 4-byte signature. The
    // optional header itself starts at 24.
    const std::uint32_t secoes = U16(*cabecalhos, 6);
    const std::uint32_t tamanhoOpcional = U16(*cabecalhos, 20);
    const std::uint32_t magico = U16(*cabecalhos, 24);
    if (magico != 0x10B && magico != 0x20B) {
        return std::nullopt;
    }
    // The data directories start 96 bytes into the smaller optional header and 112 into PE32+.
    const std::size_t diretorios = magico == 0x10B ? 96 : 112;  // in the optional header
    // Resources are the third directory. Both the declared header size and the directory count
    // just before the directories must therefore cover at least three.
    if (tamanhoOpcional < diretorios + 3 * 8 || U32(*cabecalhos, 24 + diretorios - 4) < 3) {
        return std::nullopt;
    }
    // The third directory entry, 16 bytes past the first.
    const std::uint32_t rvaDosRecursos = U32(*cabecalhos, 24 + diretorios + 16);
    const std::uint32_t tamanhoDosRecursos = U32(*cabecalhos, 24 + diretorios + 20);
    // Zero sections leave nothing to map, and more than 96 exceeds what the loader accepts.
    if (secoes == 0 || secoes > kMaximoDeSecoes || rvaDosRecursos == 0) {
        return std::nullopt;
    }
    // The section table follows the optional header at its declared size, not at the 160 bytes
    // read.
    const auto tabela = leitura.Ler(pe + 24 + tamanhoOpcional, secoes * kTamanhoDaSecao);
    if (!tabela) {
        return std::nullopt;
    }
    std::vector<TSecao> lista;
    for (std::size_t i = 0; i < secoes; ++i) {
        const std::size_t s = i * kTamanhoDaSecao;
        // VirtualAddress, SizeOfRawData and PointerToRawData, at offsets 12, 16 and 20 of each
        // header.
        lista.push_back({U32(*tabela, s + 12), U32(*tabela, s + 16), U32(*tabela, s + 20)});
    }
    TImagem imagem(leitura, std::move(lista));
    // The whole walk takes 11 reads: three for the headers and section table, two per folder
    // level, one for the data entry and one for the version info. That is within kLeiturasDoPe.
    const auto recurso = TArvoreDeRecursos(imagem, rvaDosRecursos, tamanhoDosRecursos).Versao();
    return recurso ? LerVersaoInfo(imagem, *recurso) : std::nullopt;
}
