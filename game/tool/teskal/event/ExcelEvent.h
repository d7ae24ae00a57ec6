#pragma once
// The workbook has been read: its sheets in workbook order.
#include <string>

#include "runtime/core/Event.h"
#include "tool/teskal/core/ExcelSheet.h"

class ExcelEvent : public rt::Event {
public:
    static inline const std::string COMPLETED = "completed";

    ExcelEvent(const std::string& type, ExcelSheets data) : rt::Event(type), data(std::move(data)) {}

    ExcelSheets data;
};
