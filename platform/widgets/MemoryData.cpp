/*
 * TRxMemoryData keeps rows of QVariants in memory with a cursor, and each TField reads and writes
 * one column by its index through the owner's Get and Set. Writing requires Append, which opens an
 * empty buffer; Set fills it, and Post adds it as the last row and moves the cursor there. While a
 * row is being appended, reads come from the buffer. SetActive and EmptyTable drop every row and
 * reset the cursor.
 */
#include "MemoryData.h"

#include "Errors.h"

TField::TField(TRxMemoryData* owner, const QString& fieldName, TFieldType type, int size, int index)
    : QObject(owner), FOwner(owner), FFieldName(fieldName), FDataType(type), FSize(size), FIndex(index)
{}

QVariant TField::Value() const
{
    return FOwner->Get(FIndex);
}

QString TField::AsString() const
{
    const QVariant v = Value();
    // A null value reads as an empty string.
    return v.isNull() ? QString() : v.toString();
}

int TField::AsInteger() const
{
    return Value().toInt();
}
double TField::AsFloat() const
{
    return Value().toDouble();
}

void TField::SetAsString(const QString& value)
{
    Q_ASSERT(FDataType == TFieldType::ftString);
    // A positive size cuts the text: with size 10, "Hello world!" is stored as "Hello worl".
    FOwner->Set(FIndex, FSize > 0 ? value.left(FSize) : value);
}

void TField::SetAsInteger(int value)
{
    Q_ASSERT(FDataType == TFieldType::ftSmallint);
    // The value wraps to the 16-bit range: 40000 is stored as -25536.
    FOwner->Set(FIndex, static_cast<int>(static_cast<qint16>(value)));
}

void TField::SetAsFloat(double value)
{
    Q_ASSERT(FDataType == TFieldType::ftFloat);
    FOwner->Set(FIndex, value);
}

TRxMemoryData::TRxMemoryData(QObject* owner) : QObject(owner)
{}

TField* TRxMemoryData::AddField(const QString& componentName, const QString& fieldName, TFieldType type, int size)
{
    // The field's index is its position in the list and addresses its slot in each row and in the
    // buffer. The buffer is sized to the field count at the time Append is called.
    auto* field = new TField(this, fieldName, type, size, FFields.size());
    field->setObjectName(componentName);
    FFields.append(field);
    return field;
}

TField* TRxMemoryData::FindField(const QString& fieldName) const
{
    // Names match regardless of case; if names repeat, the first field added wins.
    for (TField* field : FFields)
        if (field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return field;
    return nullptr;
}

TField* TRxMemoryData::FieldByName(const QString& fieldName) const
{
    TField* field = FindField(fieldName);
    if (!field)
        throw Exception(objectName().toStdString() + ": Field '" + fieldName.toStdString() + "' not found");
    return field;
}

void TRxMemoryData::SetActive(bool active)
{
    // Both opening and closing discard every row, so a reopened dataset starts empty.
    if (active == FActive)
        return;
    FActive = active;
    FRows.clear();
    FAppending = false;
    FCursor = 0;
}

void TRxMemoryData::CheckActive() const
{
    if (!FActive)
        throw Exception(objectName().toStdString() + ": Cannot perform this operation on a closed dataset");
}

void TRxMemoryData::EmptyTable()
{
    FRows.clear();
    FAppending = false;
    FCursor = 0;
}

void TRxMemoryData::Append()
{
    CheckActive();
    // Appending again posts the pending row first.
    if (FAppending)
        Post();
    FBuffer = QVector<QVariant>(FFields.size());
    FAppending = true;
}

void TRxMemoryData::Post()
{
    CheckActive();
    // Post without a pending Append does nothing.
    if (!FAppending)
        return;
    FRows.append(FBuffer);
    FAppending = false;
    FCursor = FRows.size() - 1;
}

void TRxMemoryData::First()
{
    FCursor = 0;
}
void TRxMemoryData::Next()
{
    // The cursor stops at the row count, which is the Eof position; an empty table is at Eof
    // straight after First.
    if (FCursor < FRows.size())
        ++FCursor;
}
bool TRxMemoryData::Eof() const
{
    return FCursor >= FRows.size();
}

QVariant TRxMemoryData::Get(int field) const
{
    if (FAppending)
        return FBuffer.at(field);
    // A closed dataset or a cursor outside the rows reads as a null QVariant.
    if (!FActive || FCursor < 0 || FCursor >= FRows.size())
        return QVariant();
    return FRows.at(FCursor).at(field);
}

void TRxMemoryData::Set(int field, const QVariant& value)
{
    CheckActive();
    if (!FAppending)
        throw Exception(objectName().toStdString() + ": Dataset not in edit or insert mode");
    FBuffer[field] = value;
}
