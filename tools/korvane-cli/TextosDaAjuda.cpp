/*
 * Holds the help's words as data. UsosDosComandos returns one TUso per command, in the order list,
 * get, install, download, status, restaurar, cache. VariaveisDoAmbiente and CodigosDeSaida return
 * the name-and-phrase pairs for the environment and exit-code sections. Options shared by several
 * commands are built once as locals and copied into each command's list, so their wording stays
 * the same everywhere.
 */
#include "tools/korvane-cli/TextosDaAjuda.h"

#include "tools/korvane-cli/OpcoesDeTransferencia.h"

// Each TUso's Comando is a string_view over a string literal, which lives for the whole run, so
// the returned vector holds no dangling view. The usage lines and phrases are owned strings, since
// several are built at run time from the accepted modes.
std::vector<TUso> UsosDosComandos() {
    // Builds the synopsis part for commands whose --mode takes only some modes: "--mode " followed
    // by NomesDosModosAceitos for that command's TOpcoesAceitas. The usage lines of install,
    // download and restaurar therefore list the names each command takes instead of MODO.
    const auto modos = [](const TOpcoesAceitas& aceitas) {
        return "--mode " + NomesDosModosAceitos(aceitas);
    };
    // Used in list, install, download, status and cache; get and restaurar do not take it. Its
    // phrase names the variable that supplies the default.
    const TOpcaoExplicada apiUrl{"--api-url URL",
                                 "endereço da API de versões; aceita um prefixo de caminho, como o "
                                 "/api/v3 do GitHub Enterprise (padrão: KORVANE_API_URL, senão "
                                 "https://api.github.com)"};
    // Used by the same commands as apiUrl. Its phrase says a value outside DONO/NOME is refused,
    // in the same terms as TextoDoRepositorioInvalido.
    const TOpcaoExplicada repo{"--repo DONO/NOME",
                               "o repositório cujas versões são lidas, como KORVANE_REPO; um valor "
                               "fora do formato DONO/NOME é recusado (padrão: KORVANE_REPO, senão "
                               "Lumetra/desktop-lumetra-releases)"};
    // Appears in every command's list except get, and always last, so --json reads the same in
    // each help.
    const TOpcaoExplicada json{"--json",
                               "imprime um único objeto JSON na saída, também quando o "
                               "comando falha (a chave error diz por quê)"};
    // Used by install, status and restaurar. Download writes its own --folder entry, because there
    // the folder receives the files and defaults to install's.
    const TOpcaoExplicada pasta{"--folder PASTA",
                                "a pasta da instalação do Tervalo (padrão: KORVANE_PASTA, senão "
                                "C:\\Tervalo no Windows, ~/Tervalo nos outros sistemas)"};
    // Used by install and download. Cache writes its own --tag entry with a "baixar:" prefix,
    // since its options are described per subcommand.
    const TOpcaoExplicada tag{"--tag TAG", "a versão com esta tag (padrão: a mais nova do modo)"};
    // Builds the --mode entry for a command with a restricted set: the command's phrase, a colon,
    // the accepted names and the case note. For example, modo(kOpcoesDoInstalar, "o pacote a
    // instalar") gives a phrase beginning "o pacote a instalar: " followed by the names. List and
    // cache use NomesDeTodosOsModos instead, as they take any mode.
    const auto modo = [](const TOpcoesAceitas& aceitas, const std::string& frase) {
        return TOpcaoExplicada{"--mode MODO", frase + ": " + NomesDosModosAceitos(aceitas) +
                                                  " (maiúsculas ou minúsculas)"};
    };
    // Each entry is brace-initialised in TUso's field order: Comando, Linha, Frase, Opcoes,
    // Exemplos. The cache synopsis holds "\n     " so each of its three subcommands takes its own
    // line, indented by the width of "uso: ". An option's name appears separately in the Linha,
    // the Opcoes and the examples, none derived from the others, so renaming one means editing all
    // three.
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

// The AMBIENTE section: each variable's name and what it sets. The defaults named here are literal
// text, not read from any constant.
std::vector<TOpcaoExplicada> VariaveisDoAmbiente() {
    return {
        {"KORVANE_API_URL", "endereço da API de versões (padrão: https://api.github.com)"},
        {"KORVANE_REPO",
         "repositório, DONO/NOME (padrão: Lumetra/desktop-lumetra-releases; outro formato é "
         "ignorado)"},
        {"KORVANE_HTTP_TIMEOUT_MS", "tempo limite de conexão e de resposta (padrão: 60000)"},
        {"KORVANE_GITHUB_TOKEN",
         "token do GitHub, senão GH_TOKEN, senão GITHUB_TOKEN; só vai a um endereço https da "
         "API, nunca é impresso"},
        {"KORVANE_PASTA",
         "a pasta do Tervalo da loja, quando não é C:\\Tervalo: a da janela ao abrir e o "
         "padrão de --folder (o MSI a define com PASTATERVALO)"},
        {"TEMP", "onde o pacote do install é baixado (padrão: a pasta temporária)"},
        {"KORVANE_CACHE_DA_LOJA",
         "a pasta da cache da loja, de onde os arquivos conferidos vêm antes do GitHub (padrão: "
         "nenhuma)"},
        {"KORVANE_CACHE_DA_LOJA_MAX", "o máximo que a cache da loja ocupa, como 20G (padrão: 10G)"},
        {"XDG_STATE_HOME",
         "onde fica korvane/korvane.log, o registro de suporte (LOCALAPPDATA no Windows; padrão: "
         "~/.local/state)"},
    };
}

// The exit codes as the strings "0", "1" and "2", each with the cases that yield it.
std::vector<TOpcaoExplicada> CodigosDeSaida() {
    return {
        {"0", "o comando fez tudo o que foi pedido"},
        {"1",
         "uma falha: listagem que falhou ou parou num erro de página, download, instalação, "
         "restauração, nada a transferir, interrupção"},
        {"2", "linha de comando inválida"},
    };
}
