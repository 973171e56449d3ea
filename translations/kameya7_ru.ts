<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>BinaryFile</name>
    <message>
        <source>Cannot open file</source>
        <translation>Не удаётся открыть файл</translation>
    </message>
    <message>
        <source>Cannot read file</source>
        <translation>Не удаётся прочитать файл</translation>
    </message>
    <message>
        <source>Cannot write file</source>
        <translation>Не удаётся записать файл</translation>
    </message>
    <message>
        <source>Cannot create a temporary file for &quot;%1&quot; in the folder &quot;%2&quot;: %3</source>
        <translation>Не удаётся создать временный файл для &quot;%1&quot; в папке &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is written, but its folder &quot;%2&quot; cannot be kept on the disk: %3</source>
        <translation>Файл &quot;%1&quot; записан, но его папку &quot;%2&quot; не удаётся сохранить на диске: %3</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>(kameya7-cli --help lists the commands)</source>
        <translation>(команды перечисляет kameya7-cli --help)</translation>
    </message>
    <message>
        <source>--%1 takes one printable ASCII character other than &apos;&quot;&apos;</source>
        <translation>--%1 принимает один печатаемый знак ASCII, кроме &apos;&quot;&apos;</translation>
    </message>
    <message>
        <source>--separator and --decimal shape the CSV: give them with --csv</source>
        <translation>--separator и --decimal задают вид CSV: указывайте их вместе с --csv</translation>
    </message>
    <message>
        <source>the decimal separator &apos;%1&apos; is the field separator too: choose another with --decimal</source>
        <translation>десятичный разделитель &apos;%1&apos; совпадает с разделителем полей: выберите другой с помощью --decimal</translation>
    </message>
    <message>
        <source>--port needs a device path</source>
        <translation>--port требует путь к устройству</translation>
    </message>
    <message>
        <source>print needs --output FILE.pdf</source>
        <translation>print требует --output FILE.pdf</translation>
    </message>
    <message>
        <source>--storage needs a storage file</source>
        <translation>--storage требует файл накопителя</translation>
    </message>
    <message>
        <source>print is not available in this program</source>
        <translation>print в этой программе недоступна</translation>
    </message>
    <message>
        <source>usage: kameya7-cli %1 [options] %2</source>
        <translation>использование: kameya7-cli %1 [параметры] %2</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>команда не указана</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>неизвестная команда &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Searches COM1 to COM16 for the recorder as the window does, prints the search log, the port found and the recorder&apos;s firmware version.</source>
        <translation>Ищет регистратор на COM1..COM16, как это делает окно, печатает журнал поиска, найденный порт и версию программы регистратора.</translation>
    </message>
    <message>
        <source>the settings file to write</source>
        <translation>файл установок, в который записать</translation>
    </message>
    <message>
        <source>Reads the recorder&apos;s settings memory into a settings file (&quot;.krn&quot; is appended to a name without it).</source>
        <translation>Читает память установок регистратора в файл установок (к имени без &quot;.krn&quot; оно добавляется).</translation>
    </message>
    <message>
        <source>the settings file to send to the recorder</source>
        <translation>файл установок, который отправить в регистратор</translation>
    </message>
    <message>
        <source>the storage file to write</source>
        <translation>файл накопителя, в который записать</translation>
    </message>
    <message>
        <source>Reads the recorder&apos;s whole data storage into a storage file, with the same stamps and counter resets as the window&apos;s menu command.</source>
        <translation>Читает весь накопитель регистратора в файл накопителя, с теми же отметками и сбросами счётчиков, что и команда меню окна.</translation>
    </message>
    <message>
        <source>the settings file|a second settings file to compare it with</source>
        <translation>файл установок|второй файл установок для сравнения</translation>
    </message>
    <message>
        <source>Shows every field of a settings file: address, name, value with its unit. With two files, shows only the fields that differ, side by side.</source>
        <translation>Показывает каждое поле файла установок: адрес, название, значение с единицей. С двумя файлами показывает рядом только различающиеся поля.</translation>
    </message>
    <message>
        <source>the storage file</source>
        <translation>файл накопителя</translation>
    </message>
    <message>
        <source>the trace file (written through KAMEYA7_TRACE)</source>
        <translation>файл трассы (записанный через KAMEYA7_TRACE)</translation>
    </message>
    <message>
        <source>Decodes a protocol trace: one line per exchange with its time, command, memory space, address and the settings field or storage area there, the data as a value and how each attempt ended; then the counts, the longest gap and the time each kind of command took. A damaged trace decodes up to the damage (exit 3).</source>
        <translation>Расшифровывает трассу протокола: строка на обмен с его временем, командой, областью памяти, адресом и полем установок или областью накопителя по нему, данными как значением и исходом каждой попытки; затем итоги, самый долгий перерыв и время каждого вида команд. Повреждённая трасса расшифровывается до повреждения (код выхода 3).</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>файл установок</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Показать версию программы.</translation>
    </message>
    <message>
        <source>Connect to this device (a path, or COMn) instead of searching.</source>
        <translation>Подключиться к этому устройству (путь или COMn) без поиска.</translation>
    </message>
    <message>
        <source>Answer every question with yes.</source>
        <translation>Отвечать &quot;да&quot; на каждый вопрос.</translation>
    </message>
    <message>
        <source>Write a file of another size or with damaged fields all the same.</source>
        <translation>Всё равно записать файл другого размера или с повреждёнными полями.</translation>
    </message>
    <message>
        <source>Write the operational log as CSV (UTF-8 with a byte-order mark).</source>
        <translation>Вывести оперативный журнал в CSV (UTF-8 с меткой порядка байтов).</translation>
    </message>
    <message>
        <source>CSV field separator (default &apos;;&apos;).</source>
        <translation>Разделитель полей CSV (по умолчанию &apos;;&apos;).</translation>
    </message>
    <message>
        <source>CSV decimal separator (default &apos;,&apos; with the separator &apos;;&apos;, otherwise &apos;.&apos;).</source>
        <translation>Десятичный разделитель CSV (по умолчанию &apos;,&apos; при разделителе полей &apos;;&apos;, иначе &apos;.&apos;).</translation>
    </message>
    <message>
        <source>Show the azimuth column (the recorder has a wind sensor: settings byte 2941 = 0xFF).</source>
        <translation>Показать столбец азимута (у регистратора есть датчик ветра: байт установок 2941 = 0xFF).</translation>
    </message>
    <message>
        <source>List every field the write changes, however many.</source>
        <translation>Перечислить все поля, которые меняет запись, сколько бы их ни было.</translation>
    </message>
    <message>
        <source>Do not read the settings back after the write.</source>
        <translation>Не читать установки обратно после записи.</translation>
    </message>
    <message>
        <source>Only the exchanges that did not go through on the first attempt, with the two before each.</source>
        <translation>Только обмены, не прошедшие с первой попытки, и по два обмена перед каждым.</translation>
    </message>
    <message>
        <source>The PDF file to write.</source>
        <translation>Файл PDF, в который записать.</translation>
    </message>
    <message>
        <source>this command</source>
        <translation>эта команда</translation>
    </message>
    <message>
        <source>Writes a settings file to the recorder&apos;s settings memory. First lists the fields the write changes on the recorder (only their count beyond 40, unless --all-changes), then asks unless --yes; refuses a file that is not 4938 bytes long or holds damaged fields unless --force (which sends bytes 0..4939 of a longer file and says which it leaves out). Afterwards reads the settings memory back and prints &quot;verified&quot;, or the fields the recorder did not take (exit 1); --no-verify leaves that out.</source>
        <translation>Записывает файл установок в память установок регистратора. Сначала перечисляет поля, которые запись меняет в регистраторе (больше 40 — только их число, если не задан --all-changes), затем спрашивает, если не задан --yes; не записывает файл не из 4938 байт или с повреждёнными полями, если не задан --force (с ним отправляет байты 0..4939 более длинного файла и называет пропущенные). После записи читает память установок обратно и печатает &quot;проверено&quot; или поля, которые регистратор не принял (код выхода 1); --no-verify это пропускает.</translation>
    </message>
    <message>
        <source>Shows a storage file: service information, read-out stamp, statistics with the load histogram, the crane&apos;s duty class from the histogram (with --design, against the passport&apos;s classes) and the operational log as the recording check shows it. --csv writes the log as CSV instead, --json the whole report as JSON.</source>
        <translation>Показывает файл накопителя: служебную информацию, отметку считывания, статистику с гистограммой загрузки, режим работы крана по гистограмме (с --design — в сравнении с паспортными классами) и оперативный журнал так, как их показывает проверка регистрации. С --csv вместо этого выводит журнал в CSV, с --json — весь отчёт в JSON.</translation>
    </message>
    <message>
        <source>Prints a settings file as a record for the crane&apos;s documents: A4 pages in Russian (PDF) with the settings, the sensor calibrations, the capacity table with each mode&apos;s load chart and, with --storage, the service information, the load histogram and the duty class of a storage file. Asks before it replaces an existing file unless --yes; never writes over the files it prints.</source>
        <translation>Печатает файл установок как паспорт для документов крана: страницы A4 на русском (PDF) с установками, калибровками датчиков, таблицей грузоподъемности с грузовой характеристикой каждого режима и, с --storage, служебной информацией, гистограммой загрузки и режимом работы по файлу накопителя. Спрашивает, прежде чем заменить существующий файл, если не задан --yes; никогда не пишет поверх печатаемых файлов.</translation>
    </message>
    <message>
        <source>Write the whole report as JSON (UTF-8).</source>
        <translation>Вывести весь отчёт в JSON (UTF-8).</translation>
    </message>
    <message>
        <source>The crane&apos;s design classes from its passport, class of utilization and load spectrum class (U4Q3): the duty class is measured against them.</source>
        <translation>Паспортные классы крана: класс использования и класс нагружения (U4Q3); с ними сравнивается режим работы.</translation>
    </message>
    <message>
        <source>--design takes the class of utilization U0..U9 and the load spectrum class Q1..Q4, as U4Q3</source>
        <translation>--design принимает класс использования U0..U9 и класс нагружения Q1..Q4, например U4Q3</translation>
    </message>
    <message>
        <source>choose --csv or --json, not both</source>
        <translation>укажите --csv или --json, но не оба</translation>
    </message>
    <message>
        <source>A storage file whose service information, histogram and duty class to add.</source>
        <translation>Файл накопителя, служебную информацию, гистограмму и режим работы которого добавить.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Показать эту справку.</translation>
    </message>
    <message>
        <source>Show this help (the same as --help).</source>
        <translation>Показать эту справку (то же, что --help).</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>неизвестный параметр &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 требует значения</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 не принимает значения</translation>
    </message>
    <message>
        <source>kameya7-cli: the КАМЕЯ-7 parameter recorder from a terminal; settings files (.krn) and storage files (.nkp) for people to read.

Usage: kameya7-cli COMMAND [options] [files]   (options may also stand before the command)

Commands that talk to the recorder (searched on COM1..COM16, or the device --port names):
  find                       search for the recorder; print the search log, its port and firmware version
  read-settings FILE.krn     read the recorder&apos;s settings into a settings file
  write-settings FILE.krn    write a settings file to the recorder
  dump-storage FILE.nkp      read the recorder&apos;s data storage into a storage file
Commands on files:
  show FILE.krn [B.krn]      every field of a settings file, or the fields two files differ in
  report FILE.nkp            service information, statistics, duty class and operational log of a storage
                             file
  trace FILE                 a protocol trace, one line per exchange, with a summary
  print FILE.krn --output FILE.pdf [--storage FILE.nkp]
                             the crane&apos;s settings record as A4 pages (PDF)

kameya7-cli COMMAND --help shows the options of a command; no help or version option runs one.

Exit codes: 0 done; 1 failed (the reason is on stderr); 2 wrong command line;
            3 output written, but parts of the input are damaged (listed on stderr);
            129 ended by SIGHUP (the terminal closed), 130 by Ctrl+C, 131 by SIGQUIT (Ctrl+\),
            141 by a write to a closed pipe (SIGPIPE), 143 by SIGTERM: each ends the command cleanly.
Environment: KAMEYA7_PORTS  device paths of COM1, COM2, ... separated by &apos;:&apos; (Linux)
             KAMEYA7_TRACE  file to which every frame sent and received is appended, time-stamped
</source>
        <translation>kameya7-cli: регистратор параметров КАМЕЯ-7 из терминала; файлы установок (.krn) и файлы накопителя (.nkp) в читаемом виде.

Использование: kameya7-cli КОМАНДА [параметры] [файлы]   (параметры можно указывать и перед командой)

Команды, работающие с регистратором (он ищется на COM1..COM16, или это устройство, указанное в --port):
  find                       найти регистратор; напечатать журнал поиска, его порт и версию его программы
  read-settings FILE.krn     прочитать установки регистратора в файл установок
  write-settings FILE.krn    записать файл установок в регистратор
  dump-storage FILE.nkp      прочитать накопитель регистратора в файл накопителя
Команды с файлами:
  show FILE.krn [B.krn]      все поля файла установок или поля, которыми различаются два файла
  report FILE.nkp            служебная информация, статистика, режим работы и оперативный журнал
                             файла накопителя
  trace FILE                 трасса протокола, строка на обмен, с итогами
  print FILE.krn --output FILE.pdf [--storage FILE.nkp]
                             паспорт установок крана на страницах A4 (PDF)

kameya7-cli КОМАНДА --help показывает параметры команды; параметр справки или версии команду не выполняет.

Коды выхода: 0 выполнено; 1 не выполнено (причина в stderr); 2 неверная командная строка;
             3 результат записан, но части входных данных повреждены (перечислены в stderr);
             129 завершено сигналом SIGHUP (терминал закрыт), 130 нажатием Ctrl+C, 131 сигналом SIGQUIT (Ctrl+\),
             141 записью в закрытый канал (SIGPIPE), 143 сигналом SIGTERM: каждый завершает команду чисто.
Окружение: KAMEYA7_PORTS  пути устройств COM1, COM2, ... через &apos;:&apos; (Linux)
           KAMEYA7_TRACE  файл, в который дописывается каждый отправленный и полученный кадр с отметкой времени
</translation>
    </message>
</context>
<context>
    <name>Compare_</name>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>In the window</source>
        <translation>В окне</translation>
    </message>
    <message>
        <source>In the file</source>
        <translation>В файле</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not compared with the settings: %2.</source>
        <translation>Файл &quot;%1&quot; не сравнивается с установками: %2.</translation>
    </message>
    <message>
        <source>Settings compared with %1</source>
        <translation>Сравнение установок с файлом %1</translation>
    </message>
    <message>
        <source>The settings in the window and %1 are the same.</source>
        <translation>Установки в окне и в файле %1 одинаковы.</translation>
    </message>
    <message numerus="yes">
        <source>%n field(s) differ from %1.</source>
        <translation>
            <numerusform>Установки в окне отличаются от файла %1 в %n поле.</numerusform>
            <numerusform>Установки в окне отличаются от файла %1 в %n полях.</numerusform>
            <numerusform>Установки в окне отличаются от файла %1 в %n полях.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConsoleInteraction</name>
    <message>
        <source>yes (--yes)</source>
        <translation>да (--yes)</translation>
    </message>
    <message>
        <source>no (nobody to ask: standard input is not a terminal; --yes answers yes)</source>
        <translation>нет (спросить некого: стандартный ввод не терминал; --yes отвечает &quot;да&quot;)</translation>
    </message>
</context>
<context>
    <name>DamageLines</name>
    <message numerus="yes">
        <source>... and %n more damaged item(s)</source>
        <translation>
            <numerusform>... и ещё %n повреждённый элемент</numerusform>
            <numerusform>... и ещё %n повреждённых элемента</numerusform>
            <numerusform>... и ещё %n повреждённых элементов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataFileCheck</name>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>%1: a storage file (.nkp), not a settings file</source>
        <translation>%1: это файл накопителя (.nkp), а не файл установок</translation>
    </message>
    <message>
        <source>truncated: %1, a settings file holds %2</source>
        <translation>файл обрезан: %1, а в файле установок %2</translation>
    </message>
    <message>
        <source>%1: not a settings file (it holds %2)</source>
        <translation>%1: это не файл установок (в нём %2)</translation>
    </message>
    <message>
        <source>%1: a settings file (.krn), not a storage file</source>
        <translation>%1: это файл установок (.krn), а не файл накопителя</translation>
    </message>
    <message>
        <source>truncated: %1 of %2 (a read-out that stopped part-way?)</source>
        <translation>файл обрезан: %1 из %2 (чтение прервалось?)</translation>
    </message>
    <message>
        <source>%1: not a storage file (it holds %2)</source>
        <translation>%1: это не файл накопителя (в нём %2)</translation>
    </message>
    <message>
        <source>every byte is 0xFF: erased settings memory</source>
        <translation>все байты равны 0xFF: стёртая память установок</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>settings %1 (%2): length byte %3 beyond its slot of %n character(s)</source>
        <translation>
            <numerusform>установки %1 (%2): байт длины %3 больше места поля, %n знак</numerusform>
            <numerusform>установки %1 (%2): байт длины %3 больше места поля, %n знака</numerusform>
            <numerusform>установки %1 (%2): байт длины %3 больше места поля, %n знаков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>settings %1 (mode count): %2 above the %n record(s) of the capacity table</source>
        <translation>
            <numerusform>установки %1 (число режимов): %2 больше %n записи таблицы грузоподъемности</numerusform>
            <numerusform>установки %1 (число режимов): %2 больше %n записей таблицы грузоподъемности</numerusform>
            <numerusform>установки %1 (число режимов): %2 больше %n записей таблицы грузоподъемности</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DutyClassText</name>
    <message>
        <source>Cycles</source>
        <translation>Циклов</translation>
    </message>
    <message>
        <source>Cycles in the histogram, C_T</source>
        <translation>Циклов в гистограмме, C_T</translation>
    </message>
    <message>
        <source>Total number of cycles, for the class of utilization</source>
        <translation>Общее количество циклов (по нему класс использования)</translation>
    </message>
    <message>
        <source>(above 1, from overloads: counted as Q4)</source>
        <translation>(больше 1 из-за перегрузок: принят класс Q4)</translation>
    </message>
    <message>
        <source>Load spectrum factor K_p</source>
        <translation>Коэффициент распределения нагрузок K_p</translation>
    </message>
    <message>
        <source>Equivalent full-load cycles N</source>
        <translation>Число циклов, приведенное к полной нагрузке, N</translation>
    </message>
    <message>
        <source>Load spectrum class</source>
        <translation>Класс нагружения</translation>
    </message>
    <message>
        <source>Class of utilization</source>
        <translation>Класс использования</translation>
    </message>
    <message>
        <source>Group of the crane as a whole</source>
        <translation>Группа классификации крана в целом</translation>
    </message>
    <message>
        <source>Design classes (passport)</source>
        <translation>Паспортные классы</translation>
    </message>
    <message>
        <source>Design equivalent cycles N_d</source>
        <translation>Паспортное число циклов N_d</translation>
    </message>
    <message>
        <source>none: U9 has no upper bound, so no share</source>
        <translation>нет: у класса U9 нет верхней границы, доля не определяется</translation>
    </message>
    <message>
        <source>Share used, N / N_d</source>
        <translation>Израсходовано, N / N_d</translation>
    </message>
    <message>
        <source>Cycles left at the recorded spectrum</source>
        <translation>Осталось циклов при фактическом распределении нагрузок</translation>
    </message>
    <message>
        <source>no valid date</source>
        <translation>дата недействительна</translation>
    </message>
    <message>
        <source>%1 % on %2, reach %3 m, weight %4 t (log slot %5)</source>
        <translation>%1 % %2, вылет %3 м, вес %4 т (запись %5)</translation>
    </message>
    <message>
        <source>Cycles in the 110-130 % classes</source>
        <translation>Циклов в классах 110–130 %</translation>
    </message>
    <message>
        <source>Log records with a load of 100 % or more</source>
        <translation>Записей журнала с загрузкой от 100 %</translation>
    </message>
    <message>
        <source>Highest logged load</source>
        <translation>Наибольшая загрузка в журнале</translation>
    </message>
    <message>
        <source>Histogram class k counts the loads up to (k + 1) x 10 % of the rated capacity; its relative load is taken as that upper bound, P_k = (k + 1) / 10.</source>
        <translation>Класс гистограммы k учитывает нагрузки до (k + 1) × 10 % номинальной грузоподъемности; его относительная нагрузка принята по верхней границе: P_k = (k + 1) / 10.</translation>
    </message>
</context>
<context>
    <name>DutyReportText</name>
    <message>
        <source>Duty class of the crane (ISO 4301-1, ГОСТ 25546-82)</source>
        <translation>Режим работы крана (ИСО 4301-1, ГОСТ 25546-82)</translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>it is a directory, not a file</source>
        <translation>это папка, а не файл</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>это именованный канал, а не файл</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>это устройство, а не файл</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>это сокет, а не файл</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
</context>
<context>
    <name>Geometry_</name>
    <message>
        <source>The sensitivity matrix was not recomputed: %1. The reach is stored, the other steps are left out.</source>
        <translation>Матрица чувствительности не пересчитана: %1. Вылет записан, остальные действия пропущены.</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>no such file</source>
        <translation>такого файла нет</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>не читается: %1</translation>
    </message>
</context>
<context>
    <name>Interrupt</name>
    <message>
        <source>interrupted</source>
        <translation>прервано</translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation>прервано: %1</translation>
    </message>
</context>
<context>
    <name>OfflineMode</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>every byte of it is FF (erased settings memory)</source>
        <translation>все его байты равны FF (стёртая память установок)</translation>
    </message>
    <message>
        <source>Capacity table</source>
        <translation>Таблица грузоподъемности</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>it is a storage file (.nkp), not a settings file</source>
        <translation>это файл данных накопителя (.nkp), а не установок</translation>
    </message>
    <message>
        <source>it holds %1, and a settings file holds %2</source>
        <translation>в нём %1, а в файле установок %2</translation>
    </message>
    <message>
        <source>it holds more than %1: it is not a settings file</source>
        <translation>в нём больше %1: это не файл установок</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not opened as a crane settings file: %2.</source>
        <translation>Файл &quot;%1&quot; не открыт как файл установок крана: %2.</translation>
    </message>
    <message>
        <source>%1 — settings file, no recorder — %2</source>
        <translation>%1 — файл установок, без регистратора — %2</translation>
    </message>
    <message numerus="yes">
        <source>the text at address %1 is %2 long, and its field holds at most %n character(s)</source>
        <translation>
            <numerusform>длина текста по адресу %1 равна %2, а в его поле не больше %n знака</numerusform>
            <numerusform>длина текста по адресу %1 равна %2, а в его поле не больше %n знаков</numerusform>
            <numerusform>длина текста по адресу %1 равна %2, а в его поле не больше %n знаков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the mode count at address %1 is %2, and the capacity table has %n record(s)</source>
        <translation>
            <numerusform>число режимов по адресу %1 равно %2, а в таблице грузоподъемности %n запись</numerusform>
            <numerusform>число режимов по адресу %1 равно %2, а в таблице грузоподъемности %n записи</numerusform>
            <numerusform>число режимов по адресу %1 равно %2, а в таблице грузоподъемности %n записей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>is the settings file printed; choose another --output</source>
        <translation>это печатаемый файл установок; выберите другой --output</translation>
    </message>
    <message>
        <source>is the storage file printed; choose another --output</source>
        <translation>это печатаемый файл накопителя; выберите другой --output</translation>
    </message>
    <message>
        <source>not replaced</source>
        <translation>не заменён</translation>
    </message>
    <message>
        <source>print needs the drawing application; give the command first</source>
        <translation>print нужно приложение рисования: укажите команду первой</translation>
    </message>
    <message>
        <source>every byte is 0xFF: erased settings memory</source>
        <translation>все байты равны 0xFF: стёртая память установок</translation>
    </message>
    <message>
        <source>every byte is 0xFF: nothing recorded</source>
        <translation>все байты равны 0xFF: ничего не записано</translation>
    </message>
    <message>
        <source>Settings record of %1 written to %2</source>
        <translation>Паспорт установок %1 записан в %2</translation>
    </message>
</context>
<context>
    <name>ProtocolTrace</name>
    <message>
        <source>No trace is kept in &quot;%1&quot;: %2</source>
        <translation>Протокол обмена в &quot;%1&quot; не ведётся: %2</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[параметры]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Аргументы:</translation>
    </message>
</context>
<context>
    <name>QtInteraction</name>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Сохранить как</translation>
    </message>
</context>
<context>
    <name>RecordPdf</name>
    <message>
        <source>the font &quot;%1&quot; is not installed (Debian: fonts-liberation2)</source>
        <translation>шрифт &quot;%1&quot; не установлен (Debian: fonts-liberation2)</translation>
    </message>
    <message>
        <source>the pages cannot be drawn</source>
        <translation>страницы не удаётся нарисовать</translation>
    </message>
</context>
<context>
    <name>RecordPrinting</name>
    <message>
        <source>the recorder&apos;s settings</source>
        <translation>установки регистратора</translation>
    </message>
</context>
<context>
    <name>RecorderCommands</name>
    <message>
        <source>range error: %1</source>
        <translation>ошибка диапазона: %1</translation>
    </message>
    <message>
        <source>floating-point error: %1</source>
        <translation>ошибка вычислений с плавающей точкой: %1</translation>
    </message>
    <message>
        <source>not replaced</source>
        <translation>не заменён</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>%1; --force writes it all the same</source>
        <translation>%1; --force всё равно записывает его</translation>
    </message>
    <message>
        <source>no field changes</source>
        <translation>ни одно поле не меняется</translation>
    </message>
    <message>
        <source>recorder</source>
        <translation>регистратор</translation>
    </message>
    <message>
        <source>not verified: reading the settings back failed at address %1</source>
        <translation>не проверено: обратное чтение установок не удалось по адресу %1</translation>
    </message>
    <message>
        <source>verified</source>
        <translation>проверено</translation>
    </message>
    <message>
        <source>sent</source>
        <translation>отправлено</translation>
    </message>
    <message>
        <source>the recorder did not take what was sent</source>
        <translation>регистратор не принял отправленное</translation>
    </message>
    <message>
        <source>Recorder on %1</source>
        <translation>Регистратор на %1</translation>
    </message>
    <message>
        <source>Firmware version %1</source>
        <translation>Версия программы регистратора %1</translation>
    </message>
    <message numerus="yes">
        <source>Settings read from the recorder into %1 (%n bytes)</source>
        <translation>
            <numerusform>Установки прочитаны из регистратора в %1 (%n байт)</numerusform>
            <numerusform>Установки прочитаны из регистратора в %1 (%n байта)</numerusform>
            <numerusform>Установки прочитаны из регистратора в %1 (%n байт)</numerusform>
        </translation>
    </message>
    <message>
        <source>writing settings needs a confirmation: give --yes when standard input is not a terminal</source>
        <translation>запись установок требует подтверждения: укажите --yes, когда стандартный ввод не терминал</translation>
    </message>
    <message>
        <source>settings not written: not confirmed</source>
        <translation>установки не записаны: нет подтверждения</translation>
    </message>
    <message>
        <source>Settings from %1 written to the recorder</source>
        <translation>Установки из %1 записаны в регистратор</translation>
    </message>
    <message numerus="yes">
        <source>Storage read from the recorder into %1 (%n bytes)</source>
        <translation>
            <numerusform>Данные накопителя прочитаны из регистратора в %1 (%n байт)</numerusform>
            <numerusform>Данные накопителя прочитаны из регистратора в %1 (%n байта)</numerusform>
            <numerusform>Данные накопителя прочитаны из регистратора в %1 (%n байт)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n field(s) change(s) (--all-changes lists them)</source>
        <translation>
            <numerusform>Меняется %n поле (их перечисляет --all-changes)</numerusform>
            <numerusform>Меняются %n поля (их перечисляет --all-changes)</numerusform>
            <numerusform>Меняются %n полей (их перечисляет --all-changes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n field(s) change(s) on the recorder:</source>
        <translation>
            <numerusform>В регистраторе меняется %n поле:</numerusform>
            <numerusform>В регистраторе меняются %n поля:</numerusform>
            <numerusform>В регистраторе меняются %n полей:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>not verified: the recorder holds other values in %n field(s):</source>
        <translation>
            <numerusform>не проверено: в регистраторе другое значение в %n поле:</numerusform>
            <numerusform>не проверено: в регистраторе другие значения в %n полях:</numerusform>
            <numerusform>не проверено: в регистраторе другие значения в %n полях:</numerusform>
        </translation>
    </message>
    <message>
        <source>the recorder holds a partly written settings image; write the settings again</source>
        <translation>в регистраторе частично записанные установки; запишите установки ещё раз</translation>
    </message>
    <message>
        <source>the recorder holds a new read-out stamp, but its read-out counters were not reset; read the storage out again</source>
        <translation>в регистраторе новая отметка считывания, но его счётчики считывания не сброшены; прочитайте накопитель ещё раз</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s) of the file are not sent (bytes %1..%2): the recorder&apos;s settings take bytes 0..%3</source>
        <translation>
            <numerusform>%n байт файла не отправлен (байты %1..%2): установки регистратора занимают байты 0..%3</numerusform>
            <numerusform>%n байта файла не отправлены (байты %1..%2): установки регистратора занимают байты 0..%3</numerusform>
            <numerusform>%n байт файла не отправлены (байты %1..%2): установки регистратора занимают байты 0..%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>verified: the recorder holds the %n byte(s) sent</source>
        <translation>
            <numerusform>проверено: в регистраторе отправленный %n байт</numerusform>
            <numerusform>проверено: в регистраторе отправленные %n байта</numerusform>
            <numerusform>проверено: в регистраторе отправленные %n байт</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s), a saved settings file holds %1</source>
        <translation>
            <numerusform>%n байт, а в сохранённом файле установок %1</numerusform>
            <numerusform>%n байта, а в сохранённом файле установок %1</numerusform>
            <numerusform>%n байт, а в сохранённом файле установок %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; %2 is left as it was</source>
        <translation>%1; %2 оставлен без изменений</translation>
    </message>
    <message>
        <source>%1; no file written</source>
        <translation>%1; файл не записан</translation>
    </message>
    <message>
        <source>reading the settings stopped at address %1</source>
        <translation>чтение установок прервалось на адресе %1</translation>
    </message>
    <message>
        <source>the storage read-out stopped at address %1</source>
        <translation>чтение накопителя прервалось на адресе %1</translation>
    </message>
</context>
<context>
    <name>RecorderConnection</name>
    <message>
        <source>%1 belongs to the group %2; join it with &quot;sudo adduser $USER %2&quot;, then log out and log in again</source>
        <translation>%1 принадлежит группе %2; вступите в неё командой &quot;sudo adduser $USER %2&quot;, затем выйдите из системы и войдите снова</translation>
    </message>
    <message>
        <source>no group you could join may open %1; ask the administrator for access to it</source>
        <translation>ни одной группе, в которую можно вступить, не разрешено открывать %1; попросите администратора дать вам доступ к нему</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>не удаётся открыть %1</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <source>another program holds %1; end it or wait until it lets the port go</source>
        <translation>%1 занят другой программой; завершите её или дождитесь, пока она освободит порт</translation>
    </message>
    <message>
        <source>%1 is not a serial port</source>
        <translation>%1 не последовательный порт</translation>
    </message>
    <message>
        <source>no recorder answers on %1</source>
        <translation>на %1 регистратор не отвечает</translation>
    </message>
    <message>
        <source>the recorder does not report its firmware version</source>
        <translation>регистратор не сообщает версию своей программы</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message numerus="yes">
        <source>Storage file %1 (%n bytes)</source>
        <translation>
            <numerusform>Файл накопителя %1 (%n байт)</numerusform>
            <numerusform>Файл накопителя %1 (%n байта)</numerusform>
            <numerusform>Файл накопителя %1 (%n байт)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SaveTarget</name>
    <message>
        <source>it is a symbolic link another user made in the shared folder &quot;%1&quot;; files are not saved through such links</source>
        <translation>это символическая ссылка, которую создал другой пользователь в общей папке &quot;%1&quot;; по таким ссылкам файлы не сохраняются</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a symbolic link another user made in the shared folder &quot;%2&quot;; files are not saved through such links</source>
        <translation>&quot;%1&quot; — символическая ссылка, которую создал другой пользователь в общей папке &quot;%2&quot;; по таким ссылкам файлы не сохраняются</translation>
    </message>
    <message>
        <source>it belongs to another user and lies in the shared folder &quot;%1&quot;, where only one&apos;s own files are replaced</source>
        <translation>это файл другого пользователя в общей папке &quot;%1&quot;, где заменяются только свои файлы</translation>
    </message>
</context>
<context>
    <name>SearchFailure</name>
    <message>
        <source>%1 belongs to the group %2. Join the group with the command &quot;sudo adduser $USER %2&quot;, then log out and log in again.</source>
        <translation>Устройство %1 принадлежит группе %2. Вступите в эту группу командой &quot;sudo adduser $USER %2&quot;, затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>No group you could join may open %1. Ask the administrator for access to it.</source>
        <translation>Ни одной группе, в которую можно вступить, не разрешено открывать %1. Попросите администратора дать вам доступ к нему.</translation>
    </message>
    <message>
        <source>The program may not open %1: %2.</source>
        <translation>Программе не разрешено открыть порт %1: %2.</translation>
    </message>
</context>
<context>
    <name>Sensitivity</name>
    <message>
        <source>boom angle 90°</source>
        <translation>угол стрелы 90°</translation>
    </message>
    <message>
        <source>division by zero</source>
        <translation>деление на ноль</translation>
    </message>
    <message>
        <source>arccosine argument outside its domain</source>
        <translation>аргумент арккосинуса вне области определения</translation>
    </message>
    <message>
        <source>square root of a negative number</source>
        <translation>корень из отрицательного числа</translation>
    </message>
    <message>
        <source>overflow</source>
        <translation>переполнение</translation>
    </message>
    <message>
        <source>the sensitivity at the least reach and the greatest angle is zero</source>
        <translation>чувствительность при минимальном вылете и максимальном угле равна нулю</translation>
    </message>
</context>
<context>
    <name>SettingsComparisonText</name>
    <message>
        <source>(empty; length byte %1)</source>
        <translation>(пусто; байт длины %1)</translation>
    </message>
    <message>
        <source>(not in file)</source>
        <translation>(нет в файле)</translation>
    </message>
    <message>
        <source>on (%1)</source>
        <translation>вкл. (%1)</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>(no line)</source>
        <translation>(нет строки)</translation>
    </message>
    <message>
        <source>(not in use)</source>
        <translation>(не используется)</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n строка</numerusform>
            <numerusform>%n строки</numerusform>
            <numerusform>%n строк</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, строка %2</translation>
    </message>
    <message>
        <source>byte %1 outside the fields</source>
        <translation>байт %1 вне полей</translation>
    </message>
    <message>
        <source>bytes %1..%2 outside the fields</source>
        <translation>байты %1..%2 вне полей</translation>
    </message>
</context>
<context>
    <name>SettingsFields</name>
    <message>
        <source>capacity record</source>
        <translation>запись грузоподъемности</translation>
    </message>
    <message>
        <source>length point</source>
        <translation>точка длины</translation>
    </message>
    <message>
        <source>mode names</source>
        <translation>названия режимов</translation>
    </message>
    <message>
        <source>mode selection guard</source>
        <translation>ограничение выбора режима</translation>
    </message>
    <message>
        <source>mode count</source>
        <translation>число режимов</translation>
    </message>
    <message>
        <source>boom length</source>
        <translation>длина стрелы</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>angle point</source>
        <translation>точка угла</translation>
    </message>
    <message>
        <source>boom angle</source>
        <translation>угол стрелы</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>mode number</source>
        <translation>номер режима</translation>
    </message>
    <message>
        <source>reach 1</source>
        <translation>вылет 1</translation>
    </message>
    <message>
        <source>reach 2</source>
        <translation>вылет 2</translation>
    </message>
    <message>
        <source>reach 3</source>
        <translation>вылет 3</translation>
    </message>
    <message>
        <source>capacity 1</source>
        <translation>грузоподъемность 1</translation>
    </message>
    <message>
        <source>t</source>
        <translation>т</translation>
    </message>
    <message>
        <source>capacity 2</source>
        <translation>грузоподъемность 2</translation>
    </message>
    <message>
        <source>capacity 3</source>
        <translation>грузоподъемность 3</translation>
    </message>
    <message>
        <source>reference voltage</source>
        <translation>опорное напряжение</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>load sensor minimum</source>
        <translation>датчик веса, минимум</translation>
    </message>
    <message>
        <source>load sensor maximum</source>
        <translation>датчик веса, максимум</translation>
    </message>
    <message>
        <source>length sensor minimum</source>
        <translation>датчик длины, минимум</translation>
    </message>
    <message>
        <source>length sensor maximum</source>
        <translation>датчик длины, максимум</translation>
    </message>
    <message>
        <source>angle sensor minimum</source>
        <translation>датчик угла, минимум</translation>
    </message>
    <message>
        <source>angle sensor maximum</source>
        <translation>датчик угла, максимум</translation>
    </message>
    <message>
        <source>wind sensor minimum</source>
        <translation>датчик ветра, минимум</translation>
    </message>
    <message>
        <source>wind sensor maximum</source>
        <translation>датчик ветра, максимум</translation>
    </message>
    <message>
        <source>rod pressure sensor minimum</source>
        <translation>датчик давления штоковой полости, минимум</translation>
    </message>
    <message>
        <source>rod pressure sensor maximum</source>
        <translation>датчик давления штоковой полости, максимум</translation>
    </message>
    <message>
        <source>telescopic boom</source>
        <translation>телескопическая стрела</translation>
    </message>
    <message>
        <source>rod pressure compensation</source>
        <translation>компенсация давления штоковой полости</translation>
    </message>
    <message>
        <source>wind sensor fitted</source>
        <translation>датчик ветра установлен</translation>
    </message>
    <message>
        <source>weighing by cylinder pressure</source>
        <translation>взвешивание по давлению в гидроцилиндре</translation>
    </message>
    <message>
        <source>rod/piston area ratio</source>
        <translation>отношение площадей штока и поршня</translation>
    </message>
    <message>
        <source>cylinder reference angle</source>
        <translation>опорный угол гидроцилиндра</translation>
    </message>
    <message>
        <source>cylinder side A</source>
        <translation>сторона A гидроцилиндра</translation>
    </message>
    <message>
        <source>cylinder side B</source>
        <translation>сторона B гидроцилиндра</translation>
    </message>
    <message>
        <source>cylinder side C</source>
        <translation>сторона C гидроцилиндра</translation>
    </message>
    <message>
        <source>weight multiplier</source>
        <translation>множитель веса</translation>
    </message>
    <message>
        <source>hook weight</source>
        <translation>вес крюковой подвески</translation>
    </message>
    <message>
        <source>reach offset</source>
        <translation>поправка вылета</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>канал</translation>
    </message>
    <message>
        <source>message</source>
        <translation>сообщение</translation>
    </message>
    <message>
        <source>averaging</source>
        <translation>усреднение</translation>
    </message>
    <message>
        <source>length sensor voltage</source>
        <translation>напряжение датчика длины</translation>
    </message>
    <message>
        <source>angle sensor voltage</source>
        <translation>напряжение датчика угла</translation>
    </message>
    <message>
        <source>boom deflection</source>
        <translation>прогиб стрелы</translation>
    </message>
    <message>
        <source>°/t</source>
        <translation>°/т</translation>
    </message>
    <message>
        <source>reach correction at length point 1</source>
        <translation>поправка вылета в точке длины 1</translation>
    </message>
    <message>
        <source>reach correction at length point 3</source>
        <translation>поправка вылета в точке длины 3</translation>
    </message>
    <message>
        <source>wind point</source>
        <translation>точка ветра</translation>
    </message>
    <message>
        <source>wind sensor voltage</source>
        <translation>напряжение датчика ветра</translation>
    </message>
    <message>
        <source>wind speed</source>
        <translation>скорость ветра</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>zero-load voltage at angle point 1</source>
        <translation>напряжение без груза в точке угла 1</translation>
    </message>
    <message>
        <source>zero-load voltage (rope force)</source>
        <translation>напряжение без груза (по усилию в канате)</translation>
    </message>
    <message>
        <source>zero-load voltage at angle point 2</source>
        <translation>напряжение без груза в точке угла 2</translation>
    </message>
    <message>
        <source>zero-load voltage at angle point 3</source>
        <translation>напряжение без груза в точке угла 3</translation>
    </message>
    <message>
        <source>normalisation at angle point 1</source>
        <translation>нормировка в точке угла 1</translation>
    </message>
    <message>
        <source>load normalisation (rope force)</source>
        <translation>нормировка веса (по усилию в канате)</translation>
    </message>
    <message>
        <source>normalisation at angle point 2</source>
        <translation>нормировка в точке угла 2</translation>
    </message>
    <message>
        <source>normalisation at angle point 3</source>
        <translation>нормировка в точке угла 3</translation>
    </message>
</context>
<context>
    <name>ShowCommand</name>
    <message>
        <source>every byte is 0xFF: erased settings memory, nothing to show</source>
        <translation>все байты равны 0xFF: стёртая память установок, показывать нечего</translation>
    </message>
    <message numerus="yes">
        <source>Settings file %1 (%n bytes)</source>
        <translation>
            <numerusform>Файл установок %1 (%n байт)</numerusform>
            <numerusform>Файл установок %1 (%n байта)</numerusform>
            <numerusform>Файл установок %1 (%n байт)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2: no differences</source>
        <translation>%1 и %2: различий нет</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %2: %n difference(s)</source>
        <translation>
            <numerusform>%1 и %2: %n различие</numerusform>
            <numerusform>%1 и %2: %n различия</numerusform>
            <numerusform>%1 и %2: %n различий</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); kameya7-cli works without one</source>
        <translation>нет дисплея, чтобы открыть окно (не заданы ни DISPLAY, ни WAYLAND_DISPLAY); kameya7-cli работает без него</translation>
    </message>
    <message>
        <source>cannot open the display %1; kameya7-cli works without one</source>
        <translation>не удаётся открыть дисплей %1; kameya7-cli работает без него</translation>
    </message>
    <message>
        <source>(kameya7 --help lists the options)</source>
        <translation>(параметры перечисляет kameya7 --help)</translation>
    </message>
    <message>
        <source>one settings file at a time</source>
        <translation>только один файл установок за раз</translation>
    </message>
    <message>
        <source>--file needs a settings file</source>
        <translation>--file требует файл установок</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>неизвестный параметр &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Usage: kameya7 [FILE.krn | FILE.nkp | --file FILE]
Set-up and calibration of the KAMEYA-7 crane parameter recorder.

Without arguments the program searches COM1 to COM16 for the recorder,
checks its firmware version and downloads its settings.

  FILE.krn, --file FILE.krn  work on a crane settings file with no recorder
                             attached: no search, the settings and calibration
                             dialogs edit the file&apos;s settings, the File menu
                             saves them; the recorder&apos;s commands are disabled
  FILE.nkp                   open a storage file read out of the recorder in
                             the storage window, with no recorder attached:
                             its summary, histogram and log, exported and
                             printed; the program ends when it closes
  -h, --help                 print this help and end
  --version                  print the program&apos;s version and end

Exit codes: 0 done, 1 the settings or storage file cannot be opened (missing,
unreadable or damaged) or there is no display, 2 wrong command line.
</source>
        <translation>Использование: kameya7 [FILE.krn | FILE.nkp | --file FILE]
Настройка и юстировка регистратора параметров КАМЕЯ-7 башенных кранов.

Без аргументов программа ищет регистратор на COM1..COM16,
проверяет версию его программы и загружает его установки.

  FILE.krn, --file FILE.krn  работа с файлом установок крана без регистратора:
                             без поиска, диалоги установок и юстировки правят
                             установки файла, меню &quot;Файл&quot; сохраняет их;
                             команды регистратора отключены
  FILE.nkp                   окно файла данных накопителя, прочитанного из
                             регистратора, без регистратора: сводка,
                             гистограмма и журнал, экспорт и печать; программа
                             завершается, когда окно закрыто
  -h, --help                 напечатать эту справку и завершиться
  --version                  напечатать версию программы и завершиться

Коды выхода: 0 выполнено, 1 файл установок или накопителя не открывается (его
нет, он не читается или повреждён) или нет дисплея, 2 неверная командная строка.
</translation>
    </message>
</context>
<context>
    <name>StorageDutyPage</name>
    <message>
        <source>Design classes (passport):</source>
        <translation>Паспортные классы крана:</translation>
    </message>
    <message>
        <source>no serial number: the classes are not kept</source>
        <translation>нет заводского номера: классы не запоминаются</translation>
    </message>
    <message>
        <source>chosen classes are kept for serial number %1</source>
        <translation>выбранные запоминаются для зав. № %1</translation>
    </message>
</context>
<context>
    <name>StorageFileOpen</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>it holds %1: it is a settings file (.krn), not a storage file</source>
        <translation>в нём %1: это файл установок (.krn), а не файл накопителя</translation>
    </message>
    <message>
        <source>it holds %1 of the %2 of a storage file (a read-out that stopped part-way?)</source>
        <translation>в нём %1 из %2 файла накопителя (чтение прервалось?)</translation>
    </message>
    <message>
        <source>it holds more than %1: it is not a storage file</source>
        <translation>в нём больше %1: это не файл накопителя</translation>
    </message>
    <message>
        <source>every byte of it is FF: erased memory, nothing recorded</source>
        <translation>все его байты равны FF: стёртая память, ничего не записано</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not opened as a storage file: %2.</source>
        <translation>Файл «%1» не открыт как файл данных накопителя: %2.</translation>
    </message>
</context>
<context>
    <name>StorageFile_</name>
    <message>
        <source>damaged (%1)</source>
        <translation>повреждена (%1)</translation>
    </message>
    <message>
        <source>   group %1 since</source>
        <translation>   группа %1 с</translation>
    </message>
    <message>
        <source>CSV files|*.csv</source>
        <translation>Файлы CSV|*.csv</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>не установлена</translation>
    </message>
    <message>
        <source>damaged (length beyond its slot)</source>
        <translation>повреждён (длина больше поля)</translation>
    </message>
    <message>
        <source>Export the log as CSV…</source>
        <translation>Журнал в файл CSV…</translation>
    </message>
    <message>
        <source>Print preview…</source>
        <translation>Предварительный просмотр…</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Циклов</translation>
    </message>
    <message>
        <source>Service information confirmed</source>
        <translation>Служебная информация подтверждена</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Storage read out</source>
        <translation>Накопитель прочитан</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
</context>
<context>
    <name>StorageLogPage</name>
    <message>
        <source>%1 of %2 records shown</source>
        <translation>Показано записей: %1 из %2</translation>
    </message>
    <message>
        <source>red date: earlier than the record before it</source>
        <translation>красная дата: раньше предыдущей записи</translation>
    </message>
    <message>
        <source>from</source>
        <translation>с</translation>
    </message>
    <message>
        <source>to</source>
        <translation>по</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Ячейка</translation>
    </message>
    <message>
        <source>every command</source>
        <translation>все команды</translation>
    </message>
</context>
<context>
    <name>StorageReport</name>
    <message>
        <source>storage %1 (%2)</source>
        <translation>накопитель %1 (%2)</translation>
    </message>
    <message>
        <source>(erased memory)</source>
        <translation>(стёртая память)</translation>
    </message>
    <message>
        <source>damaged date %1</source>
        <translation>повреждённая дата %1</translation>
    </message>
    <message>
        <source>no valid date %1</source>
        <translation>нет действительной даты %1</translation>
    </message>
    <message>
        <source>read-out stamp</source>
        <translation>отметка считывания</translation>
    </message>
    <message>
        <source>channel %1 message</source>
        <translation>сообщение канала %1</translation>
    </message>
    <message>
        <source>statistics group %1 stamp</source>
        <translation>отметка группы статистики %1</translation>
    </message>
    <message>
        <source>log record %1</source>
        <translation>запись журнала %1</translation>
    </message>
    <message>
        <source>every byte is 0xFF: erased memory, nothing recorded</source>
        <translation>все байты равны 0xFF: стёртая память, ничего не записано</translation>
    </message>
    <message numerus="yes">
        <source>length byte %1 beyond its slot of %n character(s)</source>
        <translation>
            <numerusform>байт длины %1 больше места поля, %n знак</numerusform>
            <numerusform>байт длины %1 больше места поля, %n знака</numerusform>
            <numerusform>байт длины %1 больше места поля, %n знаков</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StorageReportText</name>
    <message>
        <source>(cycles per load class; &apos;!&apos; marks the classes above 100%)</source>
        <translation>(циклов в каждом классе нагрузки; &apos;!&apos; отмечает классы выше 100%)</translation>
    </message>
    <message>
        <source>%1 (storage %2)</source>
        <translation>%1 (накопитель %2)</translation>
    </message>
    <message numerus="yes">
        <source>(length byte %1 beyond its slot of %n character(s))</source>
        <translation>
            <numerusform>(байт длины %1 больше места поля, %n знак)</numerusform>
            <numerusform>(байт длины %1 больше места поля, %n знака)</numerusform>
            <numerusform>(байт длины %1 больше места поля, %n знаков)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 slots in use, in address order</source>
        <translation>
            <numerusform>занято %n место из %1, по порядку адресов</numerusform>
            <numerusform>занято %n места из %1, по порядку адресов</numerusform>
            <numerusform>занято %n мест из %1, по порядку адресов</numerusform>
        </translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(не задана)</translation>
    </message>
    <message>
        <source>(damaged: %1)</source>
        <translation>(повреждена: %1)</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(пусто)</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>подтверждено</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Read-out</source>
        <translation>Считывание</translation>
    </message>
    <message>
        <source>read-out stamp</source>
        <translation>отметка считывания</translation>
    </message>
    <message>
        <source>RAM %1: %2</source>
        <translation>ОЗУ %1: %2</translation>
    </message>
    <message>
        <source>counter copies</source>
        <translation>копии счётчиков</translation>
    </message>
    <message>
        <source>log position</source>
        <translation>позиция журнала</translation>
    </message>
    <message>
        <source>channel messages</source>
        <translation>сообщения каналов</translation>
    </message>
    <message>
        <source>statistics group %1 stamp</source>
        <translation>отметка группы статистики %1</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>No such file or directory</source>
        <translation>Нет такого файла или каталога</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Операция не позволена</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>На устройстве не осталось свободного места</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Файловая система доступна только для чтения</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Это каталог</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Это не каталог</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Устройство или ресурс занято</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Inappropriate ioctl for device</source>
        <translation>Неподходящий ioctl для устройства</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Нет такого устройства или адреса</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Нет такого устройства</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ошибка ввода/вывода</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Слишком много уровней символьных ссылок</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Слишком длинное имя файла</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Print preview…</source>
        <translation>Предварительный просмотр…</translation>
    </message>
</context>
<context>
    <name>TraceCommand</name>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message numerus="yes">
        <source>the trace stops at %1; %n line(s) decoded</source>
        <translation>
            <numerusform>трасса оборвана: %1; расшифрована %n строка</numerusform>
            <numerusform>трасса оборвана: %1; расшифрованы %n строки</numerusform>
            <numerusform>трасса оборвана: %1; расшифровано %n строк</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TraceDecode</name>
    <message>
        <source>no time stamp</source>
        <translation>нет отметки времени</translation>
    </message>
    <message>
        <source>unknown entry &quot;%1&quot;</source>
        <translation>неизвестная запись &quot;%1&quot;</translation>
    </message>
    <message>
        <source>damaged frame bytes</source>
        <translation>повреждённые байты кадра</translation>
    </message>
    <message numerus="yes">
        <source>a frame of %n byte(s)</source>
        <translation>
            <numerusform>кадр из %n байта</numerusform>
            <numerusform>кадр из %n байтов</numerusform>
            <numerusform>кадр из %n байтов</numerusform>
        </translation>
    </message>
    <message>
        <source>a frame sent before the previous one was answered</source>
        <translation>кадр отправлен раньше, чем пришёл ответ на предыдущий</translation>
    </message>
    <message>
        <source>an echo where none belongs</source>
        <translation>эхо там, где его быть не может</translation>
    </message>
    <message>
        <source>&quot;no echo&quot; where none belongs</source>
        <translation>&quot;no echo&quot; там, где его быть не может</translation>
    </message>
    <message>
        <source>&quot;write failed&quot; where none belongs</source>
        <translation>&quot;write failed&quot; там, где его быть не может</translation>
    </message>
    <message>
        <source>a reply where none belongs</source>
        <translation>ответ там, где его быть не может</translation>
    </message>
    <message>
        <source>&quot;no reply&quot; where none belongs</source>
        <translation>&quot;no reply&quot; там, где его быть не может</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>(the file ends inside this line)</source>
        <translation>(файл кончается внутри этой строки)</translation>
    </message>
    <message>
        <source>a reopen where none belongs</source>
        <translation>повторное открытие там, где его быть не может</translation>
    </message>
    <message numerus="yes">
        <source>a line longer than %n byte(s)</source>
        <translation>
            <numerusform>строка длиннее %n байта</numerusform>
            <numerusform>строка длиннее %n байт</numerusform>
            <numerusform>строка длиннее %n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>skipped bytes where none belong</source>
        <translation>пропущенные байты там, где их быть не может</translation>
    </message>
    <message>
        <source>&quot;echo differs&quot; where none belongs</source>
        <translation>&quot;echo differs&quot; там, где его быть не может</translation>
    </message>
</context>
</TS>
