/*
 * Builds the CLI's usage and help texts from the command table UsosDosComandos and the fixed texts
 * of TextosDaAjuda.h. TextoDeUso gives one command's usage line, or for any other name every
 * command's line plus the program-wide lines, aligned under the first. TextoDeAjuda gives one
 * command's full help or the program's overview. Both look the name up by exact match, and every
 * option or command list is laid out by Coluna, which pads names to column 30 and wraps sentences
 * at 100 letters.
 */
#include "tools/korvane-cli/Uso.h"

#include "tools/korvane-cli/TextosDaAjuda.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Letters, not bytes: a UTF-8 continuation byte adds none.
std::size_t Largura(std::string_view texto) {
    std::size_t letras = 0;
    for (const char c : texto) {
        // Every byte counts except continuation bytes (10xxxxxx), so "ã", two bytes in UTF-8,
        // counts as one letter.
        letras += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return letras;
}

// The name, then the sentence wrapped at 100 columns under its own start, as gh lays it out.
std::string Coluna(const std::string& nome, const std::string& frase) {
    constexpr std::size_t kRecuo = 30;
    constexpr std::size_t kLinha = 100;
    std::string texto = "  " + nome;
    // The padding is measured in bytes, and a name that already reaches column 30 gets a single
    // space instead.
    texto += std::string(texto.size() < kRecuo ? kRecuo - texto.size() : 1, ' ');
    std::size_t coluna = kRecuo;
    for (std::size_t inicio = 0; inicio < frase.size();) {
        // The last word has no space after it, so find gives npos and is clamped to the end;
        // inicio = fim + 1 then passes the size and ends the loop.
        const std::size_t fim = std::min(frase.find(' ', inicio), frase.size());
        const std::string_view palavra(frase.data() + inicio, fim - inicio);
        // Only a word that is not first on its line can wrap, so an overlong word still gets
        // printed whole. Example: at column 95, a 6-letter word needs 95 + 1 + 6 = 102 > 100, so
        // it moves to a new line at column 30.
        if (coluna > kRecuo && coluna + 1 + Largura(palavra) > kLinha) {
            texto += "\n" + std::string(kRecuo, ' ');
            coluna = kRecuo;
        } else if (coluna > kRecuo) {
            texto += ' ';
            ++coluna;
        }
        texto += palavra;
        coluna += Largura(palavra);
        inicio = fim + 1;
    }
    return texto + "\n";
}

// A heading and its list, after a blank line.
std::string Secao(std::string_view titulo, const std::vector<TOpcaoExplicada>& linhas) {
    std::string texto = "\n" + std::string(titulo) + "\n";
    for (const TOpcaoExplicada& linha : linhas) {
        texto += Coluna(linha.Nome, linha.Frase);
    }
    return texto;
}

std::string Exemplos(const auto& exemplos) {
    std::string texto = "\n" + std::string(kTituloDosExemplos) + "\n";
    for (const auto& exemplo : exemplos) {
        texto += "  $ " + std::string(exemplo) + "\n";
    }
    return texto;
}

std::string AmbienteECodigos() {
    return Secao(kTituloDoAmbiente, VariaveisDoAmbiente()) +
           Secao(kTituloDosCodigos, CodigosDeSaida());
}

std::string AjudaDoComando(const TUso& uso) {
    std::vector<TOpcaoExplicada> opcoes = uso.Opcoes;
    // The help option is added to a copy, so every command's list ends with it without the table
    // holding it.
    opcoes.push_back({kOpcaoDeAjuda, kFraseDaOpcaoDeAjuda});
    return kUso + uso.Linha + "\n\n" + uso.Frase + "\n" + Secao(kTituloDasOpcoes, opcoes) +
           AmbienteECodigos() + Exemplos(uso.Exemplos);
}

}  // namespace

std::string TextoDeUso(std::string_view comando) {
    const std::vector<TUso> usos = UsosDosComandos();
    for (const TUso& uso : usos) {
        if (uso.Comando == comando) {
            return kUso + uso.Linha + "\n";
        }
    }
    // The lines after the first stand under it, past "uso: ".
    const std::string recuo(std::size(kUso) - 1, ' ');
    std::string texto;
    for (const TUso& uso : usos) {
        // Only the first line carries kUso, since texto is empty only then; every later line is
        // indented by its width.
        texto += (texto.empty() ? kUso : recuo) + uso.Linha + "\n";
    }
    for (const std::string_view linha : kUsosDoPrograma) {
        texto += recuo + std::string(linha) + "\n";
    }
    return texto;
}

std::string TextoDeAjuda(std::string_view comando) {
    const std::vector<TUso> usos = UsosDosComandos();
    for (const TUso& uso : usos) {
        if (uso.Comando == comando) {
            return AjudaDoComando(uso);
        }
    }
    // Each command by the first clause of what it does.
    std::vector<TOpcaoExplicada> comandos;
    for (const TUso& uso : usos) {
        // With none of ';', ':' or '.', find_first_of gives npos and substr keeps the whole
        // sentence.
        comandos.push_back(
            {std::string(uso.Comando), uso.Frase.substr(0, uso.Frase.find_first_of(";:."))});
    }
    comandos.push_back({kComandoDeAjuda, kFraseDoComandoDeAjuda});
    return TextoDeUso() + "\n" + kFraseDoPrograma + "\n" + Secao(kTituloDosComandos, comandos) +
           AmbienteECodigos() + Exemplos(kExemplosDoPrograma);
}
