#pragma once

#include <string_view>

// A resource or font name that can follow "/" in the file as it stands: printable ASCII without
// blanks, delimiters or "#".
inline bool NomePdfValido(std::string_view nome) {
    if (nome.empty()) return false;
    for (const char c : nome) {
        if (c <= ' ' || c > '~') return false;
        switch (c) {
            case '(':
            case ')':
            case '<':
            case '>':
            case '[':
            case ']':
            case '{':
            case '}':
            case '/':
            case '%':
            case '#':
                return false;
            default:
                break;
        }
    }
    return true;
}
