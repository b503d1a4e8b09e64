// A small XML tree for the files the tools write and read themselves:
// elements with a name, one text, attributes and children, an indented
// writer and a reader for the subset the writer produces.
#pragma once
#include <cstdio>

#include "vector.h"

struct XmlAttribute {
  char *name;  // owned
  char *value; // owned, "" when unset
};

struct XmlElement {
  char *name;         // owned
  char *text;         // owned, "" when empty
  Vector *children;   // XmlElement *, insertion order
  Vector *attributes; // XmlAttribute *, insertion order
};

XmlElement *uxml_newElement(const char *name);
void uxml_setName(XmlElement *e, const char *name);
void uxml_setText(XmlElement *e, const char *text);
const char *uxml_getName(const XmlElement *e);
const char *uxml_getText(const XmlElement *e);
void uxml_addChild(XmlElement *e, XmlElement *child);
void uxml_removeChild(XmlElement *e, XmlElement *child);
void uxml_addAttr(XmlElement *e, XmlAttribute *a);
void uxml_removeAttr(XmlElement *e, XmlAttribute *a);
Vector *uxml_children(const XmlElement *e);   // new vector; caller destroys it
Vector *uxml_attributes(const XmlElement *e); // new vector; caller destroys it
void uxml_setChildren(XmlElement *e, Vector *children);
void uxml_setAttributes(XmlElement *e, Vector *attributes);
XmlAttribute *uxml_findAttr(const XmlElement *e, const char *name);
XmlElement *uxml_findChild(const XmlElement *e, const char *name);

XmlAttribute *uxml_newAttr(const char *name);
void uxml_setAttrName(XmlAttribute *a, const char *name);
void uxml_setAttrValue(XmlAttribute *a, const char *value);
const char *uxml_getAttrName(const XmlAttribute *a);
const char *uxml_getAttrValue(const XmlAttribute *a);
void uxml_freeAttr(XmlAttribute *a);

void uxml_freeElement(XmlElement *e); // one element, not its children
void uxml_freeTree(XmlElement *e);    // the element and all below it

// Writes the document; 1 on success, 0 when a write failed.
int uxml_write(const XmlElement *root, FILE *fp);

// Parses a document; null for malformed or truncated input, and then
// uxml_error() describes the first fault found.
XmlElement *uxml_read(FILE *fp);
const char *uxml_error(void);
