#pragma once
// A sheet into typed records by the column names of its first row. Cells go to fields by their
// position in the row; the reader puts each referenced cell at the column it names (gaps filled with
// empty cells), so only a row without references can shift its values.
// Values convert as the record's field table says (int and uint drop the fraction and wrap, real reads
// a decimal number, text stands as it is).
//
// Faults raise FieldError (sheet and row named), which the table building catches: a header that
// names no field of the record, a cell beyond the header, and for mapOne a missing or short second row.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Log.h"
#include "tool/teskal/core/ExcelSheet.h"
#include "tool/util/FieldTable.h"

class ExcelMapper {
public:
    // Every row after the header as a record, by the integer value of its key field; a later row with
    // the same key replaces the earlier one.
    template <typename T>
    static std::map<int32_t, std::shared_ptr<T>> mapAll(const ExcelSheet& sheet, std::string_view keyField) {
        logSheet(sheet);
        const auto& table = T::fields();
        std::map<int32_t, std::shared_ptr<T>> out;
        if (sheet.worksheet.empty()) return out;
        const RowVO& header = sheet.worksheet.front();
        for (size_t i = 1; i < sheet.worksheet.size(); ++i) {
            const RowVO& row = sheet.worksheet[i];
            auto record = std::make_shared<T>();
            for (size_t j = 0; j < row.c.size(); ++j) {
                if (j >= header.c.size())
                    fail(sheet, i, "has a cell beyond the last header cell: " + row.c[j].r + " \"" + row.c[j].v + "\"");
                setField(table, *record, header.c[j].v, row.c[j].v, sheet, i);
            }
            int32_t key = keyOf(table, *record, keyField, sheet, i);
            out.insert_or_assign(key, std::move(record));
        }
        return out;
    }

    // One record from the second row, by the header's names; rows after it are not read.
    template <typename T>
    static std::shared_ptr<T> mapOne(const ExcelSheet& sheet) {
        logSheet(sheet);
        const auto& table = T::fields();
        if (sheet.worksheet.size() < 2) fail(sheet, 1, "is missing");
        const RowVO& header = sheet.worksheet[0];
        const RowVO& row = sheet.worksheet[1];
        auto record = std::make_shared<T>();
        for (size_t j = 0; j < header.c.size(); ++j) {
            if (j >= row.c.size())
                fail(sheet, 1, "has " + std::to_string(row.c.size()) + " cells, the header " +
                                   std::to_string(header.c.size()));
            setField(table, *record, header.c[j].v, row.c[j].v, sheet, 1);
        }
        return record;
    }

private:
    static void logSheet(const ExcelSheet& sheet) {
        rt::traceOutside("正在解析的EXCEL表单ID和名字：" + std::to_string(sheet.id) + ",", sheet.name);
    }
    // Rows are counted from 1, the header being row 1.
    [[noreturn]] static void fail(const ExcelSheet& sheet, size_t row, const std::string& what) {
        throw FieldError("sheet " + sheet.name + ", row " + std::to_string(row + 1) + " " + what);
    }
    template <typename T>
    static void setField(const FieldTable<T>& table, T& record, const CellText& name, const CellText& value,
                         const ExcelSheet& sheet, size_t row) {
        try {
            table.set(record, name.view(), FieldValue(value.view()));
        } catch (const FieldError& e) {
            fail(sheet, row, std::string("(") + e.what() + ")");
        }
    }
    template <typename T>
    static int32_t keyOf(const FieldTable<T>& table, const T& record, std::string_view keyField,
                         const ExcelSheet& sheet, size_t row) {
        try {
            return table.get(record, keyField).toInt32();
        } catch (const FieldError& e) {
            fail(sheet, row, std::string("(") + e.what() + ")");
        }
    }
};
