#pragma once

#include "install/DiarioDaInstalacao.h"
#include "install/TPastaDePreparo.h"
#include "net/TCancelamento.h"
#include "net/TFalha.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TArquivoProprio;

// A ZIP package extracted whole into a hidden folder inside the installation folder, on the
// same volume, so that putting it in place takes renames only and a failure part-way through
// the extraction (a damaged entry, a full disk) leaves every installed file as it was. The
// hidden folder (TPastaDePreparo) is removed on destruction.
class TPacoteExtraido {
public:
    // Validates (ValidarPacoteZip), refuses a package bigger than the folder's free space,
    // then extracts, reading the package through its handle only. Every libarchive warning
    // is a failure: bad CRC, damaged data, a short write.
    // A cancel stops the extraction between entries (InstalacaoCancelada).
    TPacoteExtraido(const TArquivoProprio& pacote, const std::filesystem::path& pasta,
                    const TCancelamento& cancelamento = TCancelamento());
    TPacoteExtraido(const TPacoteExtraido&) = delete;
    TPacoteExtraido& operator=(const TPacoteExtraido&) = delete;

    // A regular file of that name at the package's top level.
    bool TemArquivo(const std::string& nome) const;
    // Anything of that name at the top level, letter case aside (Windows folders ignore it).
    bool TemNome(std::string_view nome) const;

    // All or nothing: refuses before moving anything when a file would land on a folder or a
    // folder on a file or link; if a move fails, puts back what was moved and says what could
    // not be put back.
    void MoverParaOLugar();

    const std::filesystem::path& Preparo() const { return FPreparo.Caminho(); }
    // What MoverParaOLugar will do, for the journal written before it starts.
    std::vector<TDiarioDaInstalacao::TItem> ItensDoDiario() const;

    struct TItem {
        std::filesystem::path Relativo;
        bool Pasta;
    };

private:
    // What was done to the installation folder, so it can be undone in reverse.
    struct TPasso {
        std::filesystem::path Relativo;
        bool CriouPasta = false;
        bool GuardouAntigo = false;  // the old file waits under Antigos()
        bool Colocou = false;        // the new file is in place
    };

    void Colocar(const TItem& item, TPasso& passo) const;
    TFalha Desfazer(TFalha falha, const std::vector<TPasso>& feitos) const;

    std::filesystem::path FPasta;  // canonical
    TPastaDePreparo FPreparo;      // inside FPasta
    std::filesystem::path Novos() const { return FPreparo.Caminho() / "novos"; }
    std::filesystem::path Antigos() const { return FPreparo.Caminho() / "antigos"; }
};

// Extracts the ZIP at pacote into pasta, which must exist, keeping sub-folders and overwriting
// files: all of it or, on any failure, nothing.
void ExtrairZip(const std::filesystem::path& pacote, const std::filesystem::path& pasta);
