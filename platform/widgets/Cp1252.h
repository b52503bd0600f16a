#pragma once
// Windows-1252, the single-byte character set of the project file's description. Qt 6
// has no codec for it. The five bytes that the set leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the control characters of the same value, as Windows maps them,
// so every byte string comes back unchanged from a round trip.

#include <QString>
#include <QValidator>

#include <string>

// Whether the character has a byte in Windows-1252.
bool IsCp1252(QChar c);
bool IsCp1252(const QString& text);

// Text to bytes; a character without a byte becomes '?'.
std::string EncodeCp1252(const QString& text);
// Bytes to text; every byte has a character.
QString DecodeCp1252(const std::string& bytes);

// For text fields whose text is stored as Windows-1252: refuses, with a beep, any edit
// that would put a character without a byte into the field (a paste of them included),
// so what is shown is what is stored.
class TCp1252Validator : public QValidator {
    Q_OBJECT
public:
    explicit TCp1252Validator(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
};
