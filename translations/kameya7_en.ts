<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Compare_</name>
    <message numerus="yes">
        <source>%n field(s) differ from %1.</source>
        <translation>
            <numerusform>%n field differs from %1.</numerusform>
            <numerusform>%n fields differ from %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DamageLines</name>
    <message numerus="yes">
        <source>... and %n more damaged item(s)</source>
        <translation>
            <numerusform>... and %n more damaged item</numerusform>
            <numerusform>... and %n more damaged items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataFileCheck</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>settings %1 (%2): length byte %3 beyond its slot of %n character(s)</source>
        <translation>
            <numerusform>settings %1 (%2): length byte %3 beyond its slot of %n character</numerusform>
            <numerusform>settings %1 (%2): length byte %3 beyond its slot of %n characters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>settings %1 (mode count): %2 above the %n record(s) of the capacity table</source>
        <translation>
            <numerusform>settings %1 (mode count): %2 above the %n record of the capacity table</numerusform>
            <numerusform>settings %1 (mode count): %2 above the %n records of the capacity table</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OfflineMode</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the text at address %1 is %2 long, and its field holds at most %n character(s)</source>
        <translation>
            <numerusform>the text at address %1 is %2 long, and its field holds at most %n character</numerusform>
            <numerusform>the text at address %1 is %2 long, and its field holds at most %n characters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the mode count at address %1 is %2, and the capacity table has %n record(s)</source>
        <translation>
            <numerusform>the mode count at address %1 is %2, and the capacity table has %n record</numerusform>
            <numerusform>the mode count at address %1 is %2, and the capacity table has %n records</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecorderCommands</name>
    <message numerus="yes">
        <source>Settings read from the recorder into %1 (%n bytes)</source>
        <translation>
            <numerusform>Settings read from the recorder into %1 (%n byte)</numerusform>
            <numerusform>Settings read from the recorder into %1 (%n bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Storage read from the recorder into %1 (%n bytes)</source>
        <translation>
            <numerusform>Storage read from the recorder into %1 (%n byte)</numerusform>
            <numerusform>Storage read from the recorder into %1 (%n bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n field(s) change(s) (--all-changes lists them)</source>
        <translation>
            <numerusform>%n field changes (--all-changes lists it)</numerusform>
            <numerusform>%n fields change (--all-changes lists them)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n field(s) change(s) on the recorder:</source>
        <translation>
            <numerusform>%n field changes on the recorder:</numerusform>
            <numerusform>%n fields change on the recorder:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>not verified: the recorder holds other values in %n field(s):</source>
        <translation>
            <numerusform>not verified: the recorder holds another value in %n field:</numerusform>
            <numerusform>not verified: the recorder holds other values in %n fields:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s) of the file are not sent (bytes %1..%2): the recorder&apos;s settings take bytes 0..%3</source>
        <translation>
            <numerusform>%n byte of the file is not sent (bytes %1..%2): the recorder&apos;s settings take bytes 0..%3</numerusform>
            <numerusform>%n bytes of the file are not sent (bytes %1..%2): the recorder&apos;s settings take bytes 0..%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>verified: the recorder holds the %n byte(s) sent</source>
        <translation>
            <numerusform>verified: the recorder holds the %n byte sent</numerusform>
            <numerusform>verified: the recorder holds the %n bytes sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s), a saved settings file holds %1</source>
        <translation>
            <numerusform>%n byte, a saved settings file holds %1</numerusform>
            <numerusform>%n bytes, a saved settings file holds %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message numerus="yes">
        <source>Storage file %1 (%n bytes)</source>
        <translation>
            <numerusform>Storage file %1 (%n byte)</numerusform>
            <numerusform>Storage file %1 (%n bytes)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsComparisonText</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n line</numerusform>
            <numerusform>%n lines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShowCommand</name>
    <message numerus="yes">
        <source>Settings file %1 (%n bytes)</source>
        <translation>
            <numerusform>Settings file %1 (%n byte)</numerusform>
            <numerusform>Settings file %1 (%n bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %2: %n difference(s)</source>
        <translation>
            <numerusform>%1 and %2: %n difference</numerusform>
            <numerusform>%1 and %2: %n differences</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StorageFileOpen</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StorageReport</name>
    <message numerus="yes">
        <source>length byte %1 beyond its slot of %n character(s)</source>
        <translation>
            <numerusform>length byte %1 beyond its slot of %n character</numerusform>
            <numerusform>length byte %1 beyond its slot of %n characters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StorageReportText</name>
    <message numerus="yes">
        <source>(length byte %1 beyond its slot of %n character(s))</source>
        <translation>
            <numerusform>(length byte %1 beyond its slot of %n character)</numerusform>
            <numerusform>(length byte %1 beyond its slot of %n characters)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 slots in use, in address order</source>
        <translation>
            <numerusform>%n of %1 slots in use, in address order</numerusform>
            <numerusform>%n of %1 slots in use, in address order</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TraceCommand</name>
    <message numerus="yes">
        <source>the trace stops at %1; %n line(s) decoded</source>
        <translation>
            <numerusform>the trace stops at %1; %n line decoded</numerusform>
            <numerusform>the trace stops at %1; %n lines decoded</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TraceDecode</name>
    <message numerus="yes">
        <source>a frame of %n byte(s)</source>
        <translation>
            <numerusform>a frame of %n byte</numerusform>
            <numerusform>a frame of %n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>a line longer than %n byte(s)</source>
        <translation>
            <numerusform>a line longer than %n byte</numerusform>
            <numerusform>a line longer than %n bytes</numerusform>
        </translation>
    </message>
</context>
</TS>
