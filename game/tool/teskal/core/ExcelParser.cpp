#include "tool/teskal/core/ExcelParser.h"

#include <pugixml.hpp>

#include <cstring>
#include <string_view>

#include "runtime/core/Log.h"
#include "tool/teskal/core/ZipDecode.h"
#include "tool/teskal/core/ZipError.h"
#include "tool/teskal/event/ExcelEvent.h"
#include "tool/teskal/event/FileLoadEvent.h"
#include "tool/util/FieldValue.h"

// Children are found by local name in the namespace of the element they are looked up in, so any
// prefix works and no namespace name is fixed here. pugixml does not resolve prefixes, so the
// namespace of a child is taken as its parent's unless the child changes prefix or declares one.

namespace {

struct QName {
    std::string_view prefix, local;
};

QName split(const char* name) {
    std::string_view n(name);
    size_t colon = n.find(':');
    if (colon == std::string_view::npos) return {{}, n};
    return {n.substr(0, colon), n.substr(colon + 1)};
}

std::string_view namespaceOf(pugi::xml_node node) {
    std::string_view prefix = split(node.name()).prefix;
    if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
    std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = node; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
    return {};
}

bool declaresNamespace(pugi::xml_node node) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (std::strncmp(a.name(), "xmlns", 5) == 0) return true;
    return false;
}

// An element found with its namespace, so that its own children can be looked up in turn.
struct Element {
    pugi::xml_node node;
    std::string_view ns;
    std::string_view prefix;
    explicit operator bool() const { return bool(node); }
};

Element elementOf(pugi::xml_node node, std::string_view ns) { return Element{node, ns, split(node.name()).prefix}; }

// Whether the element's name is prefix:local (or local alone for no prefix). Compared by hand: the
// names are a letter or a few, shorter than the call of a library compare.
bool hasName(const char* name, std::string_view prefix, std::string_view local) {
    if (!prefix.empty()) {
        for (char ch : prefix)
            if (*name++ != ch) return false;
        if (*name++ != ':') return false;
    }
    for (char ch : local)
        if (*name++ != ch) return false;
    return *name == '\0';
}

// The general case of isChild: the child's own prefix resolved to its namespace.
bool isResolvedChild(const Element& parent, pugi::xml_node child, const char* name, std::string_view local,
                     Element& found) {
    QName q = split(name);
    if (q.local != local) return false;
    std::string_view ns = namespaceOf(child);
    if (ns != parent.ns) return false;
    found = Element{child, ns, q.prefix};
    return true;
}

// Whether an element child is `local` in the parent's namespace. The usual case, the parent's own
// prefix and no declarations, is settled without resolving anything.
bool isChild(const Element& parent, pugi::xml_node child, std::string_view local, bool declares, Element& found) {
    const char* name = child.name();
    if (!declares && hasName(name, parent.prefix, local)) {
        found = Element{child, parent.ns, parent.prefix};
        return true;
    }
    return isResolvedChild(parent, child, name, local, found);
}

// The same, looking at the child's declarations only when its name matches (they matter only then).
bool isChild(const Element& parent, pugi::xml_node child, std::string_view local, Element& found) {
    const char* name = child.name();
    if (hasName(name, parent.prefix, local) && !declaresNamespace(child)) {
        found = Element{child, parent.ns, parent.prefix};
        return true;
    }
    return isResolvedChild(parent, child, name, local, found);
}

template <typename F>
void forEachChild(const Element& parent, std::string_view local, F&& f) {
    Element found;
    for (pugi::xml_node child = parent.node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && isChild(parent, child, local, found)) f(found);
}

// Stops at the first match: the rest of the siblings may be many.
Element firstChild(const Element& parent, std::string_view local) {
    Element found;
    for (pugi::xml_node child = parent.node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && isChild(parent, child, local, found)) return found;
    return Element{};
}

ZipFile& partOf(ZipEntries& entries, const std::string& name) {
    auto it = entries.find(name);
    if (it == entries.end()) throw ZipError("the workbook has no part " + name);
    return it->second;
}

// The defaults, and a text that is an element's first child kept in the element rather than in a node of
// its own: the same text for every element (child_value() reads either), one node less for every value.
constexpr unsigned PARSE_OPTIONS = pugi::parse_default | pugi::parse_embed_pcdata;

// Parsed in place: a worksheet's bytes are as large as the whole DOM, and are not needed again.
Element parsePart(pugi::xml_document& doc, ZipEntries& entries, const std::string& name) {
    ZipFile& part = partOf(entries, name);
    pugi::xml_parse_result res =
        doc.load_buffer_inplace(part.data().data(), part.data().size(), PARSE_OPTIONS, pugi::encoding_utf8);
    if (!res)
        throw ZipError("the part " + name + " is not well-formed XML: " + res.description() + " at byte " +
                       std::to_string(res.offset));
    pugi::xml_node root = doc.document_element();
    return elementOf(root, namespaceOf(root));
}

size_t countChildren(pugi::xml_node n) {
    size_t count = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) ++count;
    return count;
}

// The text of a string item (a shared string's `si`, an inline string's `is`): its direct `t`, or the
// texts of its rich-text runs (`r`/`t`) joined in order. Phonetic runs (`rPh`) are readings, not text.
// `rich` tells that runs were joined.
std::string itemText(const Element& item, bool& rich) {
    rich = false;
    std::string text;
    Element found;
    for (pugi::xml_node child = item.node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (isChild(item, child, "t", found)) {
            text += found.node.child_value();
        } else if (isChild(item, child, "r", found)) {
            rich = true;
            forEachChild(found, "t", [&](const Element& t) { text += t.node.child_value(); });
        }
    }
    return text;
}

// Each text once; the cells that use it share it.
struct SharedStrings {
    std::vector<CellText> text;
    std::vector<bool> rich;
};

SharedStrings readSharedStrings(ZipEntries& entries) {
    pugi::xml_document doc;
    Element root = parsePart(doc, entries, ExcelParser::SHARED_STRINGS_PART);
    SharedStrings out;
    out.text.reserve(countChildren(root.node));
    forEachChild(root, "si", [&](const Element& si) {
        Element t = firstChild(si, "t");
        if (t && !firstChild(si, "r")) {  // the usual plain string, without building a copy
            out.text.emplace_back(t.node.child_value());
            out.rich.push_back(false);
            return;
        }
        bool rich = false;
        out.text.emplace_back(itemText(si, rich));
        out.rich.push_back(rich);
    });
    return out;
}

int32_t toIndex(const char* text) {
    // Plain digits, the usual form, without the general number grammar (same result).
    uint32_t v = 0;
    int i = 0;
    for (; i < 9 && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + static_cast<uint32_t>(text[i] - '0');
    if (i > 0 && text[i] == '\0') return static_cast<int32_t>(v);
    return toInt32(textToNumber(text));
}

// One cell's attributes, read in one pass over them.
struct CellAttributes {
    const char* r = "";
    const char* s = "";
    const char* t = "";
    bool declaresNamespace = false;
};

CellAttributes attributesOf(pugi::xml_node c) {
    CellAttributes a;
    for (pugi::xml_attribute at = c.first_attribute(); at; at = at.next_attribute()) {
        const char* n = at.name();
        if (n[0] != '\0' && n[1] == '\0') {
            if (n[0] == 'r') a.r = at.value();
            else if (n[0] == 's') a.s = at.value();
            else if (n[0] == 't') a.t = at.value();
        } else if (std::strncmp(n, "xmlns", 5) == 0) {
            a.declaresNamespace = true;
        }
    }
    return a;
}

// The column (from 0) a cell reference names: letters A-XFD, then a row number from 1. -1 when the
// reference is not of that form or lies beyond the last column.
int columnOfReference(const char* ref) {
    int col = 0, letters = 0;
    for (; *ref >= 'A' && *ref <= 'Z'; ++ref) {
        if (++letters > 3) return -1;
        col = col * 26 + (*ref - 'A' + 1);
    }
    if (letters == 0 || col > ExcelParser::MAX_COLUMNS) return -1;
    if (*ref < '1' || *ref > '9') return -1;
    uint32_t row = 0;
    for (int digits = 0; *ref; ++ref, ++digits) {
        if (*ref < '0' || *ref > '9' || digits >= 7) return -1;
        row = row * 10 + static_cast<uint32_t>(*ref - '0');
    }
    if (row > ExcelParser::MAX_ROWS) return -1;
    return col - 1;
}

std::string columnName(int col) {
    std::string s;
    for (++col; col > 0; col = (col - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
    return s;
}

// Empty cells for the columns from `first` to before `end`, named with the row of the reference after them.
void fillGap(std::vector<CellVO>& cells, int first, int end, const char* refAfter) {
    const char* row = refAfter;
    while (*row >= 'A' && *row <= 'Z') ++row;
    for (int col = first; col < end; ++col) cells.push_back(CellVO{CellText(columnName(col) + row), {}, {}, {}});
}

std::vector<RowVO> readWorksheet(ZipEntries& entries, const std::string& name, const SharedStrings& strings,
                                 size_t sheet, ExcelReadNotes* notes) {
    pugi::xml_document doc;
    Element root = parsePart(doc, entries, name);
    std::vector<RowVO> rows;
    Element sheetData = firstChild(root, "sheetData");
    if (!sheetData) return rows;
    rows.reserve(countChildren(sheetData.node));
    size_t lastCells = 0;
    forEachChild(sheetData, "row", [&](const Element& row) {
        RowVO& r = rows.emplace_back();
        r.spans = row.node.attribute("spans").value();
        r.c.reserve(lastCells);
        // The cells are most of the work: their attributes are read in one pass, which also tells
        // whether they declare a namespace.
        Element cellElement;
        int column = -1;  // of the cell before
        for (pugi::xml_node c = row.node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            CellAttributes a = attributesOf(c);
            if (!isChild(row, c, "c", a.declaresNamespace, cellElement)) continue;
            // A cell stands in the column its reference names; a spreadsheet program leaves empty cells
            // out, and the gap is filled with empty cells so that later values keep their columns. A cell
            // without a reference follows the one before it; so does one whose reference cannot be trusted.
            if (a.r[0] != '\0') {
                int named = columnOfReference(a.r);
                if (named > column) {
                    if (named > column + 1) {
                        if (notes)
                            notes->filledGaps.push_back(
                                {sheet, rows.size() - 1, r.c.size(), static_cast<size_t>(named - column - 1)});
                        fillGap(r.c, column + 1, named, a.r);
                    }
                    column = named;
                } else {
                    if (notes) notes->badReferences.push_back({sheet, rows.size() - 1, r.c.size(), 1});
                    ++column;
                }
            } else {
                ++column;
            }
            Element v = firstChild(cellElement, "v");
            const char* value = v ? v.node.child_value() : "";
            if (a.t[0] == 's' && a.t[1] == '\0') {
                int32_t index = toIndex(value);
                if (index < 0 || static_cast<size_t>(index) >= strings.text.size())
                    throw ZipError("shared string " + std::to_string(index) + " of cell " + a.r + " in " + name +
                                   " is outside the table of " + std::to_string(strings.text.size()));
                r.c.push_back(CellVO{a.r, a.s, a.t, strings.text[static_cast<size_t>(index)]});
                if (notes && strings.rich[static_cast<size_t>(index)])
                    notes->richText.push_back({sheet, rows.size() - 1, r.c.size() - 1, 1});
            } else if (std::strcmp(a.t, "inlineStr") == 0) {
                bool rich = false;
                Element is = firstChild(cellElement, "is");
                r.c.push_back(CellVO{a.r, a.s, a.t, is ? CellText(itemText(is, rich)) : CellText()});
                if (notes && rich) notes->richText.push_back({sheet, rows.size() - 1, r.c.size() - 1, 1});
            } else {
                r.c.push_back(CellVO{a.r, a.s, a.t, value});
            }
        }
        lastCells = r.c.size();
    });
    return rows;
}

}  // namespace

ExcelParser::~ExcelParser() = default;

std::string ExcelParser::worksheetPart(size_t position) {
    return "xl/worksheets/sheet" + std::to_string(position + 1) + ".xml";
}

ExcelSheets ExcelParser::parse(ZipEntries& entries, ExcelReadNotes* notes) {
    SharedStrings strings = readSharedStrings(entries);
    pugi::xml_document doc;
    Element root = parsePart(doc, entries, WORKBOOK_PART);
    ExcelSheets sheets;
    Element list = firstChild(root, "sheets");
    if (!list) return sheets;
    // The worksheet part is chosen by the sheet's position in the list, not by its id or relationship.
    forEachChild(list, "sheet", [&](const Element& s) {
        ExcelSheet sheet;
        sheet.name = s.node.attribute("name").value();
        sheet.id = toIndex(s.node.attribute("sheetId").value());
        sheet.worksheet = readWorksheet(entries, worksheetPart(sheets.size()), strings, sheets.size(), notes);
        sheets.push_back(std::move(sheet));
    });
    return sheets;
}

ExcelReadResult ExcelParser::read(std::span<const uint8_t> bytes, ExcelReadNotes* notes) {
    ExcelReadResult result;
    try {
        ZipEntries entries = ZipDecode::walk(bytes);
        result.sheets = parse(entries, notes);
        result.ok = true;
    } catch (const std::exception& e) {
        result.sheets.clear();
        result.error = e.what();
    }
    return result;
}

void ExcelParser::load(const std::string& address) {
    _zip = std::make_shared<ZipDecode>();
    _zip->addEventListener(ZipEvent::COMPLETED, this, &ExcelParser::onZipCompleted);
    _zip->addEventListener(FileLoadEvent::IO_ERROR, this, &ExcelParser::onIOError);
    _zip->load(address);
}

void ExcelParser::onZipCompleted(ZipEvent& e) {
    auto zip = std::move(_zip);  // the walk is done with; this delivery still holds it
    ExcelSheets sheets;
    ExcelReadNotes notes;
    try {
        sheets = parse(e.entry, &notes);
    } catch (const std::exception& err) {
        rt::traceOutside("", err.what());
        return;
    }
    // A reference the reader could not trust put its cell after the one before: say where.
    for (const auto& n : notes.badReferences)
        rt::traceOutside("Workbook: sheet " + rt::outsideText(sheets[n.sheet].name) + ", row element " + std::to_string(n.row + 1) +
                             ", cell " + std::to_string(n.cell + 1) + " has the reference \"",
                         sheets[n.sheet].worksheet[n.row].c[n.cell].r.view(),
                         "\", which is not valid or not after the cell before; read after the cell before");
    _data = sheets;
    ExcelEvent done(ExcelEvent::COMPLETED, std::move(sheets));
    dispatchEvent(done);
}

void ExcelParser::onIOError(FileLoadEvent& e) {
    auto zip = std::move(_zip);
    dispatchEvent(e);
}
