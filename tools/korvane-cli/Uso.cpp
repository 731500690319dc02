#include "tools/korvane-cli/Uso.h"

#include "tools/korvane-cli/OpcoesDeTransferencia.h"

#include <algorithm>
#include <vector>

namespace {

struct TOpcaoExplicada {
    std::string Nome;  // as typed, with its value: "--tag TAG"
    std::string Frase;
};

struct TUso {
    std::string_view Comando;
    std::string Linha;
    std::string Frase;  // what the command does
    std::vector<TOpcaoExplicada> Opcoes;
    std::vector<std::string> Exemplos;  // two, each a command line and what it does
};

std::vector<TUso> Usos() {
    const auto modos = [](const TOpcoesAceitas& aceitas) {
        return "--mode " + NomesDosModosAceitos(aceitas);
    };
    const TOpcaoExplicada apiUrl{"--api-url URL",
                                 "endereço da API de versões; aceita um prefixo de caminho, como o "
                                 "/api/v3 do GitHub Enterprise (padrão: KORVANE_API_URL, senão "
                                 "https://api.github.com)"};
    const TOpcaoExplicada repo{"--repo DONO/NOME",
                               "o repositório cujas versões são lidas, como KORVANE_REPO; um valor "
                               "fora do formato DONO/NOME é recusado (padrão: KORVANE_REPO, senão "
                               "Lumetra/desktop-lumetra-releases)"};
    const TOpcaoExplicada json{"--json",
                               "imprime um único objeto JSON na saída, também quando o "
                               "comando falha (a chave error diz por quê)"};
    const TOpcaoExplicada pasta{"--folder PASTA",
                                "a pasta da instalação do Tervalo (padrão: KORVANE_PASTA, senão "
                                "C:\\Tervalo no Windows, ~/Tervalo nos outros sistemas)"};
    const TOpcaoExplicada tag{"--tag TAG", "a versão com esta tag (padrão: a mais nova do modo)"};
    const auto modo = [](const TOpcoesAceitas& aceitas, const std::string& frase) {
        return TOpcaoExplicada{"--mode MODO", frase + ": " + NomesDosModosAceitos(aceitas) +
                                                  " (maiúsculas ou minúsculas)"};
    };
    return {
        {"list",
         "korvane-cli list [--mode MODO] [--limit N] [--api-url URL] [--repo DONO/NOME] "
         "[--current-version X.Y.Z.W] [--target windows|linux] [--json]",
         "Lista as versões publicadas, da mais nova para a mais antiga, como a janela as lê, com "
         "seus arquivos e tamanhos; diz também se há uma versão nova do Korvane.",
         {{"--mode MODO", "só as versões deste modo: " + NomesDeTodosOsModos() +
                              " (maiúsculas ou minúsculas; padrão: todos)"},
          {"--limit N", "no máximo N versões, as mais novas (padrão: todas)"},
          apiUrl,
          repo,
          {"--current-version X.Y.Z.W",
           "a versão do Korvane comparada com as builds publicadas para dizer se há uma nova "
           "(padrão: a deste programa)"},
          {"--target windows|linux",
           "o sistema cuja build do Korvane é procurada (padrão: o deste computador)"},
          json},
         {"korvane-cli list --mode drivers --limit 3      # as três versões mais novas de drivers",
          "korvane-cli list --json > versoes.json          # o catálogo inteiro, para um script"}},
        {"get",
         "korvane-cli get URL ARQUIVO|-",
         "Baixa um endereço para um arquivo pelo mesmo cliente HTTP da janela; o arquivo só é "
         "substituído por uma resposta 200 completa.",
         {{"URL", "o endereço a baixar"},
          {"ARQUIVO|-", "onde gravar; - escreve o corpo na saída, só quando a resposta é 200"}},
         {"korvane-cli get https://example.com/leia.txt leia.txt",
          "korvane-cli get https://example.com/leia.txt -    # na saída"}},
        {"install",
         "korvane-cli install " + modos(kOpcoesDoInstalar) +
             " [--tag TAG] [--permitir-anterior] [--reinstalar] [--folder PASTA] [--api-url URL]"
             " [--repo DONO/NOME] [--json]",
         "Baixa o pacote da versão mais nova do modo (ou a de --tag) e o instala na pasta como a "
         "janela faz: o executável atual vira uma cópia de segurança, um ZIP é extraído, um .exe "
         "copiado, e o executável antigo volta se a instalação falhar. Nada é feito quando o "
         "executável instalado já tem essa versão, e uma versão mais antiga só com "
         "--permitir-anterior.",
         {modo(kOpcoesDoInstalar, "o pacote a instalar"),
          tag,
          {"--permitir-anterior",
           "com --tag, instala mesmo uma versão mais antiga que a instalada (sem ela, recusa)"},
          {"--reinstalar", "instala mesmo quando a versão instalada já é a escolhida"},
          pasta,
          apiUrl,
          repo,
          json},
         {"korvane-cli install --mode sistema --folder 'C:\\Tervalo'",
          "korvane-cli install --mode comandas --tag comandas.2.1 --folder 'C:\\Tervalo' --json"}},
        {"download",
         "korvane-cli download " + modos(kOpcoesDoDownload) +
             " [--tag TAG] (--match CHAVE... | --all) [--folder PASTA] [--api-url URL] "
             "[--repo DONO/NOME] [--json]",
         "Baixa para a pasta os arquivos da versão mais nova do modo (ou a de --tag) que casam "
         "com as chaves, como as caixas da janela; um arquivo que já está na pasta igual ao "
         "publicado (SHA-256 ou assinatura) não é baixado de novo.",
         {modo(kOpcoesDoDownload, "o modo dos arquivos"),
          tag,
          {"--match CHAVE...",
           "baixa cada arquivo cujo nome contém alguma das chaves, sem diferenciar maiúsculas; "
           "uma chave igual ao nome de uma caixa da janela (DriverEpsonTmT20.zip) vale pela chave "
           "dessa caixa; as chaves vão até a próxima opção --, e --match pode se repetir"},
          {"--all", "baixa todos os arquivos da versão, em vez de --match"},
          {"--folder PASTA",
           "a pasta onde os arquivos são salvos; criada se faltar (padrão: a de install)"},
          apiUrl,
          repo,
          json},
         {"korvane-cli download --mode drivers --match epson bematech --folder 'C:\\Drivers'",
          "korvane-cli download --mode addons --all --folder 'C:\\Tervalo'"}},
        {"status",
         "korvane-cli status [--folder PASTA] [--api-url URL] [--repo DONO/NOME] [--json]",
         "Mostra os executáveis da pasta, suas cópias de segurança e a versão mais nova de cada "
         "modo.",
         {pasta, apiUrl, repo, json},
         {"korvane-cli status --folder 'C:\\Tervalo'",
          "korvane-cli status --folder 'C:\\Tervalo' --json"}},
        {"restaurar",
         "korvane-cli restaurar " + modos(kOpcoesDoRestaurar) +
             " [--folder PASTA] [--backup NOME] [--json]",
         "Põe de volta uma cópia de segurança do executável do modo; o executável atual vira uma "
         "nova cópia, e nada muda se a cópia falhar.",
         {modo(kOpcoesDoRestaurar, "o executável a restaurar"),
          pasta,
          {"--backup NOME",
           "a cópia pelo nome, como Tervalo_20261216_093015.exe (padrão: a mais nova)"},
          json},
         {"korvane-cli restaurar --mode sistema --folder 'C:\\Tervalo'",
          "korvane-cli restaurar --mode sistema --folder 'C:\\Tervalo' "
          "--backup Tervalo_20261216_093015.exe"}},
        {"cache",
         "korvane-cli cache baixar --mode MODO [--tag TAG] [--match CHAVE...] [--cache PASTA] "
         "[--api-url URL] [--repo DONO/NOME] [--json]\n"
         "     korvane-cli cache status [--cache PASTA] [--json]\n"
         "     korvane-cli cache limpar [--max-tamanho TAMANHO] [--cache PASTA] [--json]",
         "Cuida da cache da loja, a pasta compartilhada de arquivos conferidos: baixar a enche "
         "antes da hora com os arquivos da versão mais nova do modo (ou a de --tag) que têm "
         "SHA-256 publicado, e guarda a lista de versões para quando faltar conexão; status "
         "mostra cada arquivo, sua versão, tamanho e último uso, e o espaço usado; limpar "
         "remove os menos usados até a cache caber no limite. Nada é gravado fora da cache além "
         "dos temporários do Korvane.",
         {{"baixar|status|limpar", "o que fazer (obrigatório)"},
          {"--mode MODO", "baixar: o modo da versão: " + NomesDeTodosOsModos() +
                              " (maiúsculas ou minúsculas; obrigatório)"},
          {"--tag TAG", "baixar: a versão com esta tag (padrão: a mais nova do modo)"},
          {"--match CHAVE...",
           "baixar: só os arquivos cujo nome contém alguma das chaves, sem diferenciar "
           "maiúsculas (padrão: todos os da versão)"},
          {"--max-tamanho TAMANHO",
           "limpar: o tamanho que a cache pode ocupar, como 20G, 500M ou em bytes (padrão: "
           "KORVANE_CACHE_DA_LOJA_MAX, senão 10G); sempre deixa 1G livre no disco"},
          {"--cache PASTA",
           "a pasta da cache: caminho UNC, unidade mapeada, pasta local ou pendrive (padrão: "
           "KORVANE_CACHE_DA_LOJA); baixar a cria se faltar"},
          apiUrl,
          repo,
          json},
         {"korvane-cli cache baixar --mode sistema --cache 'E:\\korvane'   # enche um pendrive",
          "korvane-cli cache limpar --max-tamanho 20G --cache '\\\\servidor\\korvane'"}},
    };
}

// Letters, not bytes: a UTF-8 continuation byte adds none.
std::size_t Largura(std::string_view texto) {
    std::size_t letras = 0;
    for (const char c : texto) {
        letras += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return letras;
}

// The name, then the sentence wrapped at 100 columns under its own start, as gh lays it out.
std::string Coluna(const std::string& nome, const std::string& frase) {
    constexpr std::size_t kRecuo = 30;
    constexpr std::size_t kLinha = 100;
    std::string texto = "  " + nome;
    texto += std::string(texto.size() < kRecuo ? kRecuo - texto.size() : 1, ' ');
    std::size_t coluna = kRecuo;
    for (std::size_t inicio = 0; inicio < frase.size();) {
        const std::size_t fim = std::min(frase.find(' ', inicio), frase.size());
        const std::string_view palavra(frase.data() + inicio, fim - inicio);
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

std::string Ambiente() {
    return "\nAMBIENTE\n" +
           Coluna("KORVANE_API_URL",
                  "endereço da API de versões (padrão: https://api.github.com)") +
           Coluna("KORVANE_REPO",
                  "repositório, DONO/NOME (padrão: "
                  "Lumetra/desktop-lumetra-releases; outro formato é ignorado)") +
           Coluna("KORVANE_HTTP_TIMEOUT_MS",
                  "tempo limite de conexão e de resposta (padrão: 60000)") +
           Coluna("KORVANE_GITHUB_TOKEN",
                  "token do GitHub, senão GH_TOKEN, senão GITHUB_TOKEN; só "
                  "vai a um endereço https da API, nunca é impresso") +
           Coluna("KORVANE_PASTA",
                  "a pasta do Tervalo da loja, quando não é C:\\Tervalo: a da janela ao abrir e "
                  "o padrão de --folder (o MSI a define com PASTATERVALO)") +
           Coluna("TEMP", "onde o pacote do install é baixado (padrão: a pasta temporária)") +
           Coluna("KORVANE_CACHE_DA_LOJA",
                  "a pasta da cache da loja, de onde os arquivos conferidos vêm antes do GitHub "
                  "(padrão: nenhuma)") +
           Coluna("KORVANE_CACHE_DA_LOJA_MAX",
                  "o máximo que a cache da loja ocupa, como 20G (padrão: 10G)") +
           Coluna("XDG_STATE_HOME",
                  "onde fica korvane/korvane.log, o registro de suporte "
                  "(LOCALAPPDATA no Windows; padrão: ~/.local/state)");
}

std::string CodigosDeSaida() {
    return "\nCÓDIGOS DE SAÍDA\n" + Coluna("0", "o comando fez tudo o que foi pedido") +
           Coluna("1",
                  "uma falha: listagem que falhou ou parou num erro de página, download, "
                  "instalação, restauração, nada a transferir, interrupção") +
           Coluna("2", "linha de comando inválida");
}

std::string AjudaDoComando(const TUso& uso) {
    std::string texto = "uso: " + uso.Linha + "\n\n" + uso.Frase + "\n\nOPÇÕES\n";
    for (const TOpcaoExplicada& opcao : uso.Opcoes) {
        texto += Coluna(opcao.Nome, opcao.Frase);
    }
    texto += Coluna("-h, --help", "mostra esta ajuda");
    texto += Ambiente() + CodigosDeSaida() + "\nEXEMPLOS\n";
    for (const std::string& exemplo : uso.Exemplos) {
        texto += "  $ " + exemplo + "\n";
    }
    return texto;
}

}  // namespace

std::string TextoDeUso(std::string_view comando) {
    const std::vector<TUso> usos = Usos();
    std::string texto;
    for (const TUso& uso : usos) {
        if (uso.Comando == comando) {
            return "uso: " + uso.Linha + "\n";
        }
    }
    for (const TUso& uso : usos) {
        texto += (texto.empty() ? "uso: " : "     ") + std::string(uso.Linha) + "\n";
    }
    return texto +
           "     korvane-cli --version\n"
           "     korvane-cli help [COMANDO]\n"
           "     korvane-cli COMANDO --help\n";
}

std::string TextoDeAjuda(std::string_view comando) {
    const std::vector<TUso> usos = Usos();
    for (const TUso& uso : usos) {
        if (uso.Comando == comando) {
            return AjudaDoComando(uso);
        }
    }
    std::string texto = TextoDeUso() +
                        "\nGerencia as versões do Tervalo sem a janela: os mesmos trabalhos, da "
                        "listagem à instalação.\n\nCOMANDOS\n";
    for (const TUso& uso : usos) {
        texto +=
            Coluna(std::string(uso.Comando), uso.Frase.substr(0, uso.Frase.find_first_of(";:.")));
    }
    texto += Coluna("help [COMANDO]", "mostra a ajuda de um comando, ou esta");
    return texto + Ambiente() + CodigosDeSaida() +
           "\nEXEMPLOS\n"
           "  $ korvane-cli list --mode sistema --limit 5\n"
           "  $ korvane-cli install --mode sistema --folder 'C:\\Tervalo'\n";
}
