#pragma once
// TRxMemoryData: a small in-memory table. Named typed fields, rows in insertion order,
// open/close/empty/append/post and a read cursor. Closing drops every row.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

class TRxMemoryData;

enum class TFieldType { ftString, ftSmallint, ftFloat };

// A persistent field object: reads and writes the table's current row (or the row being
// appended). Its objectName is the component name, e.g. "dtDadosDescricao". Each field
// is written as its own type: a string as text cut to its size, a smallint as a whole
// number of 16 bits, a float as a double.
class TField : public QObject {
    Q_OBJECT
public:
    const QString& FieldName() const { return FFieldName; }
    int Size() const { return FSize; }

    QVariant Value() const;
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    void SetAsString(const QString& value);
    void SetAsInteger(int value);
    void SetAsFloat(double value);

private:
    friend class TRxMemoryData;
    TField(TRxMemoryData* owner, const QString& fieldName, TFieldType type, int size, int index);
    TRxMemoryData* FOwner;
    QString FFieldName;
    TFieldType FDataType;
    int FSize;
    int FIndex;
};

class TRxMemoryData : public QObject {
    Q_OBJECT
public:
    explicit TRxMemoryData(QObject* owner = nullptr);

    // Field definitions; componentName becomes the field object's objectName.
    TField* AddField(const QString& componentName, const QString& fieldName, TFieldType type, int size = 0);
    TField* FieldByName(const QString& fieldName) const; // raises Exception when absent
    TField* FindField(const QString& fieldName) const;

    bool Active() const { return FActive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    bool IsEmpty() const { return FRows.isEmpty(); }
    int RecordCount() const { return FRows.size(); }
    void EmptyTable();

    // Append starts a new row; the fields write into it until Post adds it at the end.
    void Append();
    void Post();

    // Read cursor.
    void First();
    void Next();
    bool Eof() const;

private:
    friend class TField;
    QVariant Get(int field) const;
    void Set(int field, const QVariant& value);
    void CheckActive() const;

    QVector<TField*> FFields;
    QVector<QVector<QVariant>> FRows;
    QVector<QVariant> FBuffer;
    bool FActive = false;
    bool FAppending = false;
    int FCursor = 0;
};
