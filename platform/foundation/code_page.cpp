// platform/foundation/code_page.cpp
#include "platform/foundation/code_page.h"

#include "platform/foundation/language_texts.h"

#include <QHash>

#include <array>

namespace {

// Unicode of the bytes 80..FF of Windows-1250. The free bytes 81 83 88 90 98 keep their own number.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

const QHash<char16_t, char>& Cp1250Bytes() {
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> map;
        for (int i = 0; i < 128; ++i) map.insert(kCp1250High[static_cast<std::size_t>(i)], static_cast<char>(0x80 + i));
        return map;
    }();
    return bytes;
}

// The encodings of the letter table, in the order of its rows.
enum Encoding { Cp1250, Cp852, Mazovia, Ascii, Dos, Logic, Csk, Iso88592, Utf8, None };

// The bytes of Ą Ć Ę Ł Ń Ó Ś Ż Ź ą ć ę ł ń ó ś ż ź (Ż before Ź) in each 8-bit encoding.
constexpr unsigned char kLetters[8][18] = {
    {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F, 0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF, 0x9F},
    {0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0xBD, 0x8D, 0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xBE, 0xAB},
    {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA1, 0xA0, 0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA7, 0xA6},
    {'A', 'C', 'E', 'L', 'N', 'O', 'S', 'Z', 'Z', 'a', 'c', 'e', 'l', 'n', 'o', 's', 'z', 'z'},
    {0x80, 0x82, 0x84, 0x8B, 0x8D, 0x8E, 0x92, 0x97, 0x99, 0xA0, 0xA2, 0xA4, 0xAB, 0xAD, 0xAE, 0xB2, 0xB7, 0xB9},
    {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x88, 0x87, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x91, 0x90},
    {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8},
    {0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAF, 0xAC, 0xB1, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xB6, 0xBF, 0xBC},
};

// Replaces each byte of 80 or above that is a letter of the source row by the target row's byte of that letter.
void ConvertLetters(QByteArray& text, Encoding source, Encoding target) {
    const unsigned char* from = kLetters[source];
    const unsigned char* to = kLetters[target];
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) continue;
        for (int j = 0; j < 18; ++j) {
            if (from[j] == byte) {
                c = static_cast<char>(to[j]);
                break;
            }
        }
    }
}

void Convert(QByteArray& text, Encoding source, Encoding target) {
    if (source == None || target == None || source == target) return;
    if (source == Utf8) {
        text = KonwertujZUtf8(text);
        ConvertLetters(text, Cp1250, target);
    } else if (target == Utf8) {
        ConvertLetters(text, source, Cp1250);
        text = KonwertujNaUtf8(text);
    } else {
        ConvertLetters(text, source, target);
    }
}

// First numbering: 7 UTF-8, 8 ISO 8859-2.
Encoding FromKonwIndex(int index) {
    constexpr Encoding kOrder[] = {Cp1250, Cp852, Mazovia, Ascii, Dos, Logic, Csk, Utf8, Iso88592};
    return index >= 0 && index <= 8 ? kOrder[index] : None;
}

// Second numbering: 7 ISO 8859-2, 8 UTF-8 (the order of the letter table).
Encoding FromExportIndex(int index) { return index >= 0 && index <= 8 ? static_cast<Encoding>(index) : None; }

}  // namespace

QByteArray ToCp1250(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    const auto& bytes = Cp1250Bytes();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;  // one letter
        out += bytes.value(c, '?');
    }
    return out;
}

QString FromCp1250(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += QChar(byte < 0x80 ? char16_t(byte) : kCp1250High[byte - 0x80]);
    }
    return out;
}

QByteArray KonwertujNaUtf8(const QByteArray& text) { return FromCp1250(text).toUtf8(); }

QByteArray KonwertujZUtf8(const QByteArray& text) { return ToCp1250(QString::fromUtf8(text)); }

void KonwertujPolskieZnaki(QByteArray& text, int source, int target) {
    Convert(text, FromKonwIndex(source), FromKonwIndex(target));
}

QString NazwaKodowania(int index) {
    static const char* const kNames[] = {"WINDOWS-1250", "LATIN 2", "MAZOVIA", "ASCII",     "DOS",
                                         "LOGIC",        "CSK",     "UTF8",    "ISO_8859_2"};
    if (index < 0 || index > 8) return {};
    const QString key = index == 0 ? QStringLiteral("TORXKonwNazwaKodreturn")
                                   : QStringLiteral("TORXKonwNazwaKodreturn_%1").arg(index, 5, 10, QLatin1Char('0'));
    return TMLgTools::GetString(QStringLiteral("OrxWyDok_UOrxKonw_001"), key, 0, QString::fromLatin1(kNames[index]));
}

void ConvertCodePage(QByteArray& text, int source, int target) {
    Convert(text, FromExportIndex(source), FromExportIndex(target));
}
