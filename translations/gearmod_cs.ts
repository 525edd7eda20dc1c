<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="en">
<context>
    <name>FloatOps</name>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Neplatná operace v pohyblivé řádové čárce</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Dělení nulou v pohyblivé řádové čárce</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Přetečení v pohyblivé řádové čárce</translation>
    </message>
</context>
<context>
    <name>Inputs</name>
    <message>
        <source>Invalid input for the number teeth of the pinion z1.</source>
        <translation>Neplatné zadání počtu zubů pastorku z1.</translation>
    </message>
    <message>
        <source>Pinion teeth number must be less (or equal) then teeth number of wheel.</source>
        <translation>Počet zubů pastorku musí být menší nebo roven počtu zubů kola.</translation>
    </message>
    <message>
        <source>Invalid input for the number teeth of the wheel z2.</source>
        <translation>Neplatné zadání počtu zubů kola z2.</translation>
    </message>
    <message>
        <source>Wheel teeth number must not be less then teeth number of pinion.</source>
        <translation>Počet zubů kola nesmí být menší než počet zubů pastorku.</translation>
    </message>
    <message>
        <source>Invalid input for the helix angle beta at reference cylinder. <byte value="xd"/>It must be given in decimal form.</source>
        <translation>Neplatné zadání úhlu sklonu zubu beta na roztečném válci. <byte value="xd"/>Musí být zadán v desetinném tvaru.</translation>
    </message>
    <message>
        <source>Invalid input for the torque moment.</source>
        <translation>Neplatné zadání krouticího momentu.</translation>
    </message>
    <message>
        <source>Invalid input for the force in the rack.</source>
        <translation>Neplatné zadání síly v hřebenu.</translation>
    </message>
    <message>
        <source>Invalid input for the facewidth ratio.</source>
        <translation>Neplatné zadání poměrné šířky ozubení.</translation>
    </message>
    <message>
        <source>Invalid input for the scheme number. <byte value="xd"/>Use integer number from 1 to 7.</source>
        <translation>Neplatné zadání čísla schématu. <byte value="xd"/>Použijte celé číslo od 1 do 7.</translation>
    </message>
    <message>
        <source>Face load distribution factor KHbeta <byte value="xd"/>must be equal or greater then 1.</source>
        <translation>Součinitel nerovnoměrnosti zatížení po šířce KHbeta <byte value="xd"/>musí být roven nebo větší než 1.</translation>
    </message>
    <message>
        <source>Application factor KA <byte value="xd"/>must be equal or greater then 1.</source>
        <translation>Součinitel vnějších dynamických sil KA <byte value="xd"/>musí být roven nebo větší než 1.</translation>
    </message>
    <message>
        <source>Fatigue bending limit of pinion Sigma0Flimb must be positive.</source>
        <translation>Mez únavy v ohybu pastorku Sigma0Flimb musí být kladná.</translation>
    </message>
    <message>
        <source>Fatigue contact limit of pinion Sigma0Hlim must be positive.</source>
        <translation>Mez únavy v dotyku pastorku Sigma0Hlim musí být kladná.</translation>
    </message>
    <message>
        <source>Surface hardness of pinion VHV (Vickers) must be positive. </source>
        <translation>Tvrdost povrchu pastorku VHV (podle Vickerse) musí být kladná. </translation>
    </message>
    <message>
        <source>It must be greater than %1.</source>
        <translation>Musí být větší než %1.</translation>
    </message>
    <message>
        <source>It must not be negative.</source>
        <translation>Hodnota nesmí být záporná.</translation>
    </message>
    <message>
        <source>It must be at least %1.</source>
        <translation>Musí být alespoň %1.</translation>
    </message>
    <message>
        <source>It must be at most %1.</source>
        <translation>Musí být nejvýše %1.</translation>
    </message>
    <message>
        <source>It must be less than %1.</source>
        <translation>Musí být menší než %1.</translation>
    </message>
    <message>
        <source>The field is empty.</source>
        <translation>Pole je prázdné.</translation>
    </message>
    <message>
        <source>It must not end in a blank.</source>
        <translation>Nesmí končit mezerou.</translation>
    </message>
    <message>
        <source>It is too large a number.</source>
        <translation>Číslo je příliš velké.</translation>
    </message>
    <message>
        <source>Use a decimal point: %1.</source>
        <translation>Použijte desetinnou tečku: %1.</translation>
    </message>
    <message>
        <source>It must be a whole number.</source>
        <translation>Musí to být celé číslo.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number.</source>
        <translation>„%1“ není číslo.</translation>
    </message>
    <message>
        <source>The pinion has %1 teeth.</source>
        <translation>Počet zubů pastorku je %1.</translation>
    </message>
    <message>
        <source>A rack counts as %1 teeth.</source>
        <translation>Počet zubů hřebenu se počítá jako %1.</translation>
    </message>
    <message>
        <source>The wheel has %1 teeth.</source>
        <translation>Počet zubů kola je %1.</translation>
    </message>
    <message>
        <source>Pinion teeth number</source>
        <translation>Počet zubů pastorku</translation>
    </message>
    <message>
        <source>Wheel teeth number</source>
        <translation>Počet zubů kola</translation>
    </message>
    <message>
        <source>Rack teeth number</source>
        <translation>Počet zubů hřebenu</translation>
    </message>
    <message>
        <source>infinite, shown as oo; the field takes no input for a rack.</source>
        <translation>nekonečný, zobrazen jako oo; u hřebenu pole zadání nepřijímá.</translation>
    </message>
    <message>
        <source>Helix angle</source>
        <translation>Úhel sklonu zubu</translation>
    </message>
    <message>
        <source>Torque in the pinion</source>
        <translation>Krouticí moment pastorku</translation>
    </message>
    <message>
        <source>Force in the rack</source>
        <translation>Síla v hřebenu</translation>
    </message>
    <message>
        <source>Facewidth ratio</source>
        <translation>Poměrná šířka ozubení</translation>
    </message>
    <message>
        <source>Scheme number</source>
        <translation>Číslo schématu</translation>
    </message>
    <message>
        <source>A scheme typed or picked makes KHβ an estimate again.</source>
        <translation>Po zadání nebo výběru schématu se KHβ znovu odhaduje.</translation>
    </message>
    <message>
        <source>Face load distribution factor</source>
        <translation>Součinitel nerovnoměrnosti zatížení po šířce</translation>
    </message>
    <message>
        <source>A typed value stays fixed; a scheme typed or picked makes it an estimate again.</source>
        <translation>Zadaná hodnota zůstává pevná; po zadání nebo výběru schématu se znovu odhaduje.</translation>
    </message>
    <message>
        <source>Application factor</source>
        <translation>Součinitel vnějších dynamických sil</translation>
    </message>
    <message>
        <source>Fatigue bending limit</source>
        <translation>Mez únavy v ohybu</translation>
    </message>
    <message>
        <source>Fatigue contact limit</source>
        <translation>Mez únavy v dotyku</translation>
    </message>
    <message>
        <source>Surface hardness</source>
        <translation>Tvrdost povrchu</translation>
    </message>
    <message>
        <source>whole number</source>
        <translation>celé číslo</translation>
    </message>
    <message>
        <source>whole or decimal number</source>
        <translation>celé nebo desetinné číslo</translation>
    </message>
    <message>
        <source>, at least %1</source>
        <translation>, alespoň %1</translation>
    </message>
    <message>
        <source>, greater than %1</source>
        <translation>, větší než %1</translation>
    </message>
    <message>
        <source>, at most %1</source>
        <translation>, nejvýše %1</translation>
    </message>
    <message>
        <source>, less than %1</source>
        <translation>, menší než %1</translation>
    </message>
    <message>
        <source>; decimal point, not comma.</source>
        <translation>; desetinná tečka, ne čárka.</translation>
    </message>
    <message>
        <source>(Vickers)</source>
        <translation>(podle Vickerse)</translation>
    </message>
</context>
<context>
    <name>ModuleChoice</name>
    <message>
        <source>no standard module</source>
        <translation>žádný normalizovaný modul</translation>
    </message>
    <message>
        <source>%1 rank %2</source>
        <translation>%1 v řadě %2</translation>
    </message>
    <message>
        <source>none in rank %1</source>
        <translation>žádný v řadě %1</translation>
    </message>
    <message>
        <source>standard %1 rank %2</source>
        <translation>normalizovaný modul %1 v řadě %2</translation>
    </message>
    <message>
        <source>standard none in rank %1</source>
        <translation>v řadě %1 žádný normalizovaný modul</translation>
    </message>
    <message>
        <source>With %1 (rank %2): b %3 mm</source>
        <translation>S modulem %1 (řada %2): b %3 mm</translation>
    </message>
    <message>
        <source>With %1 (rank %2): b too large</source>
        <translation>S modulem %1 (řada %2): hodnota b příliš velká</translation>
    </message>
    <message>
        <source>, %1 too large</source>
        <translation>, hodnota %1 příliš velká</translation>
    </message>
    <message>
        <source>bending %1 % of σFP, contact %2 % of σHP</source>
        <translation>ohyb %1 % z σFP, dotyk %2 % z σHP</translation>
    </message>
</context>
<context>
    <name>Presentation</name>
    <message>
        <source>Module from bending</source>
        <translation>Modul z ohybu</translation>
    </message>
    <message>
        <source>Module from contact</source>
        <translation>Modul z dotyku</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Face width</source>
        <translation>Šířka ozubení</translation>
    </message>
    <message>
        <source>Cone facewidth ratio</source>
        <translation>Poměrná šířka kuželového ozubení</translation>
    </message>
    <message>
        <source>, outside %1 to %2</source>
        <translation>, mimo rozsah %1 až %2</translation>
    </message>
    <message>
        <source>, within %1 to %2</source>
        <translation>, v rozsahu %1 až %2</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Inputs to Preliminary Estimation :</source>
        <translation>Zadání předběžného odhadu:</translation>
    </message>
    <message>
        <source>Gearing Type</source>
        <translation>Druh ozubení</translation>
    </message>
    <message>
        <source>Cylindrical</source>
        <translation>Čelní</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Kuželová</translation>
    </message>
    <message>
        <source>(Calculation made at back cone of virtual gear)</source>
        <translation>(Výpočet proveden na doplňkovém kuželu náhradního kola)</translation>
    </message>
    <message>
        <source>(Calculation made at midst of the width of virtual gear)</source>
        <translation>(Výpočet proveden uprostřed šířky náhradního kola)</translation>
    </message>
    <message>
        <source>Rack</source>
        <translation>Hřeben</translation>
    </message>
    <message>
        <source>Pinion teeth number z1</source>
        <translation>Počet zubů pastorku z1</translation>
    </message>
    <message>
        <source>Rack teeth number</source>
        <translation>Počet zubů hřebenu</translation>
    </message>
    <message>
        <source>Wheel teeth number  z2</source>
        <translation>Počet zubů kola     z2</translation>
    </message>
    <message>
        <source>Helix angle β</source>
        <translation>Úhel sklonu zubu β</translation>
    </message>
    <message>
        <source>Force in the rack    F2</source>
        <translation>Síla v hřebenu       F2</translation>
    </message>
    <message>
        <source>Torque in the pinion T1</source>
        <translation>Krouticí moment      T1</translation>
    </message>
    <message>
        <source>Facewidth ratio b/m</source>
        <translation>Poměrná šířka b/m</translation>
    </message>
    <message>
        <source>Scheme number</source>
        <translation>Číslo schématu</translation>
    </message>
    <message>
        <source>KHbeta (given)</source>
        <translation>KHbeta (zadaný)</translation>
    </message>
    <message>
        <source>KHbeta (computed)</source>
        <translation>KHbeta (vypočtený)</translation>
    </message>
    <message>
        <source>Fatigue contact limit</source>
        <translation>Mez únavy v dotyku</translation>
    </message>
    <message>
        <source>Fatigue bending limit</source>
        <translation>Mez únavy v ohybu</translation>
    </message>
    <message>
        <source>Surface hardness VHV</source>
        <translation>Tvrdost povrchu VHV</translation>
    </message>
    <message>
        <source>Results from Preliminary Estimation :</source>
        <translation>Výsledky předběžného odhadu:</translation>
    </message>
    <message>
        <source>Module from contact</source>
        <translation>Modul z dotyku</translation>
    </message>
    <message>
        <source>Module from bending</source>
        <translation>Modul z ohybu</translation>
    </message>
    <message>
        <source>Relevant face width  b</source>
        <translation>Šířka ozubení        b</translation>
    </message>
    <message>
        <source>Reference diameter  d1</source>
        <translation>Roztečný průměr     d1</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>příliš velká hodnota</translation>
    </message>
    <message>
        <source>Standard modules for the estimate :</source>
        <translation>Normalizované moduly pro odhad:</translation>
    </message>
    <message>
        <source>Governing module    mn</source>
        <translation>Rozhodující modul   mn</translation>
    </message>
    <message>
        <source>Material from the table: %1</source>
        <translation>Materiál z tabulky: %1</translation>
    </message>
    <message>
        <source>Standard module rank %1</source>
        <translation>Modul řady %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>žádný</translation>
    </message>
    <message>
        <source>(rank %1 ends at %2 mm)</source>
        <translation>(řada %1 končí modulem %2 mm)</translation>
    </message>
    <message>
        <source>Face width           b</source>
        <translation>Šířka ozubení        b</translation>
    </message>
    <message>
        <source>Outer ref. diameter de1</source>
        <translation>Vnější roztečný průměr de1</translation>
    </message>
    <message>
        <source>Outer cone distance Re</source>
        <translation>Vnější délka površky Re</translation>
    </message>
    <message>
        <source>Reference diameter  d2</source>
        <translation>Roztečný průměr     d2</translation>
    </message>
    <message>
        <source>Centre distance      a</source>
        <translation>Osová vzdálenost     a</translation>
    </message>
    <message>
        <source>Bending stress of σFP</source>
        <translation>Napětí v ohybu z σFP</translation>
    </message>
    <message>
        <source>Contact stress of σHP</source>
        <translation>Napětí v dotyku z σHP</translation>
    </message>
</context>
<context>
    <name>StandardModules</name>
    <message>
        <source>Standard normal module at least %1 mm</source>
        <translation>Normalizovaný normálový modul alespoň %1 mm</translation>
    </message>
    <message>
        <source>%1 (rank %2)</source>
        <translation>%1 (řada %2)</translation>
    </message>
    <message>
        <source>none (rank %1 ends at %2)</source>
        <translation>žádný (řada %1 končí modulem %2)</translation>
    </message>
</context>
<context>
    <name>gearmod::IppClient</name>
    <message>
        <source>No default printer is set up. Printing needs a default printer (CUPS).</source>
        <translation>Není nastavena výchozí tiskárna. Tisk vyžaduje výchozí tiskárnu (CUPS).</translation>
    </message>
    <message>
        <source>The printing service gave no valid answer.</source>
        <translation>Tisková služba nedala platnou odpověď.</translation>
    </message>
    <message>
        <source>The connection to the printing service broke.</source>
        <translation>Spojení s tiskovou službou se přerušilo.</translation>
    </message>
    <message>
        <source>The printing service (CUPS) is not running or cannot be reached at %1.</source>
        <translation>Tisková služba (CUPS) neběží nebo není dostupná na adrese %1.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot;, named as the default by %2, does not exist.</source>
        <translation>Tiskárna „%1“, kterou jako výchozí určuje %2, neexistuje.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped.</source>
        <translation>Tiskárna „%1“ je zastavena.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped: %2</source>
        <translation>Tiskárna „%1“ je zastavena: %2</translation>
    </message>
    <message>
        <source>The connection to the printing service broke. The report may still be printed.</source>
        <translation>Spojení s tiskovou službou se přerušilo. Protokol se možná přesto vytiskne.</translation>
    </message>
    <message>
        <source>The printing service gave no valid answer. The report may still be printed.</source>
        <translation>Tisková služba nedala platnou odpověď. Protokol se možná přesto vytiskne.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped. The report waits in its queue and is printed when the printer is started.</source>
        <translation>Tiskárna „%1“ je zastavena. Protokol čeká v její frontě a vytiskne se, až bude tiskárna spuštěna.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the print job: %2</source>
        <translation>Tiskárna „%1“ nepřijala tiskovou úlohu: %2</translation>
    </message>
    <message>
        <source>The printing service (CUPS) reported an error: %1</source>
        <translation>Tisková služba (CUPS) ohlásila chybu: %1</translation>
    </message>
</context>
<context>
    <name>gearmod::PageLayout</name>
    <message>
        <source>to</source>
        <extracomment>Read aloud between the two ends of a range of numbers, &quot;0.25 to 0.35&quot;.</extracomment>
        <translation>až</translation>
    </message>
</context>
<context>
    <name>gearmod::PdfFileDialog</name>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Dokumenty PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Save the Report as PDF</source>
        <translation>Uložit protokol jako PDF</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>Soubor „%1“ již existuje. Chcete jej nahradit?</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2</source>
        <translation>Protokol se nepodařilo uložit jako „%1“: %2</translation>
    </message>
    <message>
        <source>it could not be laid out</source>
        <translation>nepodařilo se jej rozvrhnout na stránku</translation>
    </message>
    <message>
        <source>it could not be written whole</source>
        <translation>nepodařilo se jej zapsat celý</translation>
    </message>
</context>
<context>
    <name>gearmod::PrintSession</name>
    <message>
        <source>Printing needs CUPS (libcups2), which could not be loaded: %1</source>
        <translation>Tisk vyžaduje knihovnu CUPS (libcups2), kterou se nepodařilo načíst: %1</translation>
    </message>
    <message>
        <source>The printing service does not answer. The report was not printed.</source>
        <translation>Tisková služba neodpovídá. Protokol nebyl vytištěn.</translation>
    </message>
    <message>
        <source>The printing service does not answer.</source>
        <translation>Tisková služba neodpovídá.</translation>
    </message>
    <message>
        <source>The report was not printed: printing could not be started (%1).</source>
        <translation>Protokol nebyl vytištěn: tisk se nepodařilo spustit (%1).</translation>
    </message>
    <message>
        <source>The printing service does not answer. The report may still be printed when it does.</source>
        <translation>Tisková služba neodpovídá. Protokol se možná vytiskne, až odpoví.</translation>
    </message>
    <message>
        <source>The report could not be laid out for printing.</source>
        <translation>Protokol se nepodařilo rozvrhnout pro tisk.</translation>
    </message>
</context>
<context>
    <name>gearmod::ReportDocument</name>
    <message>
        <source>Preliminary Estimation of the Module</source>
        <translation>Předběžný odhad modulu</translation>
    </message>
</context>
<context>
    <name>gearmod::TForm1</name>
    <message>
        <source>Gear Module Estimator</source>
        <translation>Odhad modulu ozubení</translation>
    </message>
    <message>
        <source>Preliminary Estimation of the Module  -  %1 %2</source>
        <translation>Předběžný odhad modulu  -  %1 %2</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopírovat</translation>
    </message>
    <message>
        <source>Report copied</source>
        <translation>Protokol zkopírován</translation>
    </message>
    <message>
        <source>psi dvm1 equals psi m over z1 times cos delta 1 over, 1 minus 0.5 psi L; m nm equals d vm1 over z v1; m n equals m nm over, 1 minus 0.5 psi L</source>
        <translation>psí dvm1 se rovná psí m lomeno z1 krát kosinus delta 1 lomeno, 1 minus 0.5 psí L; m nm se rovná d vm1 lomeno z v1; m n se rovná m nm lomeno, 1 minus 0.5 psí L</translation>
    </message>
    <message>
        <source>Gearing type</source>
        <translation>Druh ozubení</translation>
    </message>
    <message>
        <source>&amp;Cylindrical</source>
        <translation>Če&amp;lní</translation>
    </message>
    <message>
        <source>&amp;Bevel</source>
        <translation>&amp;Kuželová</translation>
    </message>
    <message>
        <source>&amp;Rack</source>
        <translation>&amp;Hřeben</translation>
    </message>
    <message>
        <source>Virtual gear</source>
        <translation>Náhradní kolo</translation>
    </message>
    <message>
        <source>At &amp;back cone</source>
        <translation>&amp;Doplňkový kužel</translation>
    </message>
    <message>
        <source>At  midst of the &amp;width</source>
        <translation>&amp;Uprostřed šířky</translation>
    </message>
    <message>
        <source>At midst of the width</source>
        <translation>Uprostřed šířky</translation>
    </message>
    <message>
        <source>Load input</source>
        <translation>Zadání zatížení</translation>
    </message>
    <message>
        <source>&amp;Torque of the pinion</source>
        <translation>M&amp;oment pastorku</translation>
    </message>
    <message>
        <source>&amp;Force in the rack</source>
        <translation>&amp;Síla v hřebenu</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Help: opens the help on the facewidth ratio</source>
        <translation>Pomoc: otevře nápovědu k poměrné šířce ozubení</translation>
    </message>
    <message>
        <source>Scheme</source>
        <translation>Schéma</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Vybrat</translation>
    </message>
    <message>
        <source>Choose: opens the transmission scheme picker</source>
        <translation>Vybrat: otevře výběr schématu uložení</translation>
    </message>
    <message>
        <source>Help: opens the help on the factor KHbeta</source>
        <translation>Pomoc: otevře nápovědu k součiniteli KHbeta</translation>
    </message>
    <message>
        <source>Help: opens the help on the application factor KA</source>
        <translation>Pomoc: otevře nápovědu k součiniteli vnějších dynamických sil KA</translation>
    </message>
    <message>
        <source>Choose: opens the material table for the fatigue bending limit</source>
        <translation>Vybrat: otevře tabulku materiálů pro mez únavy v ohybu</translation>
    </message>
    <message>
        <source>Choose: opens the material table for the fatigue contact limit</source>
        <translation>Vybrat: otevře tabulku materiálů pro mez únavy v dotyku</translation>
    </message>
    <message>
        <source>Choose: opens the material table for the surface hardness</source>
        <translation>Vybrat: otevře tabulku materiálů pro tvrdost povrchu</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Tisk</translation>
    </message>
    <message>
        <source>Print: prints the report on the default printer</source>
        <translation>Tisk: vytiskne protokol na výchozí tiskárně</translation>
    </message>
    <message>
        <source>&amp;Modules</source>
        <translation>&amp;Moduly</translation>
    </message>
    <message>
        <source>Modules: shows the table of normal modules</source>
        <translation>Moduly: zobrazí tabulku normálových modulů</translation>
    </message>
    <message>
        <source>&amp;End</source>
        <translation>Kon&amp;ec</translation>
    </message>
    <message>
        <source>End: ends the program</source>
        <translation>Konec: ukončí program</translation>
    </message>
    <message>
        <source>Width b =</source>
        <translation>Šířka b =</translation>
    </message>
    <message>
        <source>Bending</source>
        <translation>Ohyb</translation>
    </message>
    <message>
        <source>BENDING</source>
        <translation>OHYB</translation>
    </message>
    <message>
        <source>n bend</source>
        <translation>n ohyb</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Dotyk</translation>
    </message>
    <message>
        <source>CONTACT</source>
        <translation>DOTYK</translation>
    </message>
    <message>
        <source>n cont.</source>
        <translation>n dotyk</translation>
    </message>
    <message>
        <source>m n equals f F times the cube root of K F times T1 over psi m times z1 times sigma FP</source>
        <translation>m n se rovná f F krát třetí odmocnina z K F krát T1 lomeno psí m krát z1 krát sigma FP</translation>
    </message>
    <message>
        <source>d1 equals f H times the cube root of K H times T1 over psi d1 times sigma HP squared, times u plus 1 over u</source>
        <translation>d1 se rovná f H krát třetí odmocnina z K H krát T1 lomeno psí d1 krát sigma HP na druhou, krát u plus 1 lomeno u</translation>
    </message>
    <message>
        <source>m n equals f F times the cube root of K F times T v1 over psi m times z v1 times sigma FP</source>
        <translation>m n se rovná f F krát třetí odmocnina z K F krát T v1 lomeno psí m krát z v1 krát sigma FP</translation>
    </message>
    <message>
        <source>d v1 equals f H times the cube root of K H times T v1 over psi dv1 times sigma HP squared, times u v plus 1 over u v</source>
        <translation>d v1 se rovná f H krát třetí odmocnina z K H krát T v1 lomeno psí dv1 krát sigma HP na druhou, krát u v plus 1 lomeno u v</translation>
    </message>
    <message>
        <source>m nm equals f F times the cube root of K F times T vm1 over psi mm times z v1 times sigma FP</source>
        <translation>m nm se rovná f F krát třetí odmocnina z K F krát T vm1 lomeno psí mm krát z v1 krát sigma FP</translation>
    </message>
    <message>
        <source>d vm1 equals f H times the cube root of K H times T vm1 over psi dvm1 times sigma HP squared, times u v plus 1 over u v</source>
        <translation>d vm1 se rovná f H krát třetí odmocnina z K H krát T vm1 lomeno psí dvm1 krát sigma HP na druhou, krát u v plus 1 lomeno u v</translation>
    </message>
    <message>
        <source>f F equals 18; K F equals K A times K H beta; sigma FP equals 0.6 times sigma 0 F lim b</source>
        <translation>f F se rovná 18; K F se rovná K A krát K H beta; sigma FP se rovná 0.6 krát sigma 0 F lim b</translation>
    </message>
    <message>
        <source>f H equals 770 for beta 0 degrees, 690 for beta above 0 degrees; K H equals K A times K H beta; sigma HP equals 0.8 times sigma 0 H lim; psi d1 equals psi m times cos beta over z1; u equals z2 over z1; m n equals d1 times cos beta over z1</source>
        <translation>f H se rovná 770 pro beta 0 stupňů, 690 pro beta nad 0 stupňů; K H se rovná K A krát K H beta; sigma HP se rovná 0.8 krát sigma 0 H lim; psí d1 se rovná psí m krát kosinus beta lomeno z1; u se rovná z2 lomeno z1; m n se rovná d1 krát kosinus beta lomeno z1</translation>
    </message>
    <message>
        <source>delta 1 equals 90 degrees minus arc tangent of z2 over z1; z v1 equals z1 over cos delta 1; T v1 equals T1 over cos delta 1 times, 1 minus 0.5 psi L; psi L equals psi m times 2 sin delta 1 over z1, the cone facewidth ratio</source>
        <translation>delta 1 se rovná 90 stupňů minus arkus tangens z2 lomeno z1; z v1 se rovná z1 lomeno kosinus delta 1; T v1 se rovná T1 lomeno kosinus delta 1 krát, 1 minus 0.5 psí L; psí L se rovná psí m krát 2 sinus delta 1 lomeno z1, poměrná šířka kuželového ozubení</translation>
    </message>
    <message>
        <source>d v1 equals d1 over cos delta 1; psi dv1 equals psi m over z1; u v equals u squared; m n equals d v1 over z1</source>
        <translation>d v1 se rovná d1 lomeno kosinus delta 1; psí dv1 se rovná psí m lomeno z1; u v se rovná u na druhou; m n se rovná d v1 lomeno z1</translation>
    </message>
    <message>
        <source>Sketch of a pinion above a larger wheel, the torque T1 at the pinion</source>
        <translation>Náčrt pastorku nad větším kolem, krouticí moment T1 na pastorku</translation>
    </message>
    <message>
        <source>Sketch of a bevel gear pair, the torque T1 at the pinion&apos;s shaft</source>
        <translation>Náčrt kuželového soukolí, krouticí moment T1 na hřídeli pastorku</translation>
    </message>
    <message>
        <source>Sketch of a pinion on a rack, the torque T1 at the pinion and the force F2 along the rack</source>
        <translation>Náčrt pastorku s hřebenem, krouticí moment T1 na pastorku a síla F2 podél hřebenu</translation>
    </message>
    <message>
        <source>  Error !</source>
        <translation>  Chyba !</translation>
    </message>
    <message>
        <source>The report may have been printed at %1. Print it again?</source>
        <translation>Protokol byl možná vytištěn v %1. Vytisknout ho znovu?</translation>
    </message>
    <message>
        <source>The report was printed at %1. Print it again?</source>
        <translation>Protokol byl vytištěn v %1. Vytisknout ho znovu?</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Uložit jako PDF…</translation>
    </message>
    <message>
        <source>Report saved as %1</source>
        <translation>Protokol uložen jako %1</translation>
    </message>
</context>
<context>
    <name>gearmod::THelp_1</name>
    <message>
        <source>b    - facewidth [mm]</source>
        <extracomment>The letter b, its gap and what it stands for.</extracomment>
        <translation>b    - šířka ozubení [mm]</translation>
    </message>
    <message>
        <source>m   - normal module [mm]</source>
        <extracomment>The letter m, a gap for its subscript n and what it stands for; the note under this line stands under the first word after the dash.</extracomment>
        <translation>m   - normálový modul [mm]</translation>
    </message>
    <message>
        <source>(at back cone for bevel gear)</source>
        <translation>(u kuželových kol na doplňk. kuželu)</translation>
    </message>
    <message>
        <source>R   - outside cone distance [mm]</source>
        <extracomment>The letter R, a gap for its subscript e and what it stands for.</extracomment>
        <translation>R   - vnější délka površky [mm]</translation>
    </message>
    <message>
        <source>CYLINDRICAL  ( SPUR AND HELICAL ) GEARS</source>
        <translation>ČELNÍ  ( PŘÍMÁ A ŠIKMÁ ) KOLA</translation>
    </message>
    <message>
        <source>Facewidth ratio         is most often between 10···25, exceptionally between 5···35.</source>
        <extracomment>The longest run of blanks is the gap in which the ratio&apos;s symbol is set.</extracomment>
        <translation>Poměrná šířka         je nejčastěji v rozmezí 10···25, výjimečně 5···35.</translation>
    </message>
    <message>
        <source>BEVEL GEARS</source>
        <translation>KUŽELOVÁ KOLA</translation>
    </message>
    <message>
        <source>Facewidth ratio         is most often between 7···12, exceptionally between 5···16</source>
        <extracomment>The longest run of blanks is the gap in which the ratio&apos;s symbol is set.</extracomment>
        <translation>Poměrná šířka         je nejčastěji v rozmezí 7···12, výjimečně 5···16</translation>
    </message>
    <message>
        <source>(it depends on used manufacturing). Next facewidth type        is a criterion,  </source>
        <extracomment>The longest run of blanks is the gap in which the ratio&apos;s symbol is set.</extracomment>
        <translation>(podle použité technologie výroby). Dalším kritériem je poměr        , </translation>
    </message>
    <message>
        <source>which can move between 0,25···0,35. If outside, its value will blink redish.</source>
        <translation>který se může pohybovat v rozmezí 0,25···0,35. Mimo ně jeho hodnota červeně bliká.</translation>
    </message>
    <message>
        <source>Facewidth Ratio</source>
        <translation>Poměrná šířka ozubení</translation>
    </message>
</context>
<context>
    <name>gearmod::THelp_3</name>
    <message>
        <source>-  Face Load Distribution Factor (surface)</source>
        <extracomment>Follows the symbol of the factor, K with the subscript Hβ.</extracomment>
        <translation>-  Součinitel nerovnoměrnosti zatížení po šířce (dotyk)</translation>
    </message>
    <message>
        <source>Range from 1 (uniform contact along the facewidth)  to circa 2,5 (one edge contact)</source>
        <translation>Rozsah od 1 (rovnoměrný dotyk po celé šířce)  do asi 2,5 (dotyk jen na jednom okraji)</translation>
    </message>
    <message>
        <source>This factor depends on facewidth ratio         , transmission scheme and teeth surface hardness</source>
        <extracomment>The longest run of blanks is the gap in which the symbol of the ratio ψd1 is set.</extracomment>
        <translation>Tento součinitel závisí na poměrné šířce         , schématu uložení a tvrdosti povrchu zubů</translation>
    </message>
    <message>
        <source>Note - </source>
        <translation>Poznámka - </translation>
    </message>
    <message>
        <source>any input of above mentioned parameters results in immediate changing          .</source>
        <extracomment>The longest run of blanks is the gap in which the symbol of the factor KHβ is set.</extracomment>
        <translation>každé zadání výše uvedených parametrů ihned změní          .</translation>
    </message>
    <message>
        <source>As far as           is input directly, it will not change itself after changing other inputs, </source>
        <extracomment>The longest run of blanks is the gap in which the symbol of the factor KHβ is set.</extracomment>
        <translation>Je-li           zadán přímo, po změně ostatních zadání se sám nemění, </translation>
    </message>
    <message>
        <source>unless changing the number of transmission scheme (it clears direct input          ).</source>
        <extracomment>The longest run of blanks is the gap in which the symbol of the factor KHβ is set.</extracomment>
        <translation>dokud se nezmění číslo schématu uložení (to zruší přímé zadání          ).</translation>
    </message>
    <message>
        <source>Factor KHbeta</source>
        <translation>Součinitel KHbeta</translation>
    </message>
</context>
<context>
    <name>gearmod::THelp_4</name>
    <message>
        <source>Gearbox
Loading</source>
        <extracomment>A head of a table, in lines.</extracomment>
        <translation>Zatížení
převodovky</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>Bez rázů</translation>
    </message>
    <message>
        <source>Moderate
Shock</source>
        <extracomment>A kind of loading, in lines.</extracomment>
        <translation>Mírné
rázy</translation>
    </message>
    <message>
        <source>Medium
Shock</source>
        <extracomment>A kind of loading, in lines.</extracomment>
        <translation>Střední
rázy</translation>
    </message>
    <message>
        <source>Heavy
Shock</source>
        <extracomment>A kind of loading, in lines.</extracomment>
        <translation>Silné
rázy</translation>
    </message>
    <message>
        <source>APPROXIMATE VALUES OF A FACTOR KA</source>
        <translation>PŘIBLIŽNÉ HODNOTY SOUČINITELE KA</translation>
    </message>
    <message>
        <source>WITH RESPECT TO EXTERNAL DYNAMIC LOADS</source>
        <translation>S OHLEDEM NA VNĚJŠÍ DYNAMICKÉ ZATÍŽENÍ</translation>
    </message>
    <message>
        <source>Gearbox Loading by a Driven Machine</source>
        <translation>Zatížení převodovky hnaným strojem</translation>
    </message>
    <message>
        <source>Gearbox
Loading
by a Prime Mover</source>
        <extracomment>The corner head of the table, in lines.</extracomment>
        <translation>Zatížení
převodovky
hnacím strojem</translation>
    </message>
    <message>
        <source>Moderate        Medium         Heavy
Shock            Shock          Shock</source>
        <extracomment>The heads of three columns in two lines: each word of a line stands at its column, one word a column.</extracomment>
        <translation type="vanished">Mírné           Střední        Silné
rázy             rázy           rázy</translation>
    </message>
    <message>
        <source>Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)</source>
        <translation>Součinitel vnějších dynamických sil KA    (ČSN 01 4686 část 2, tab. 3,4,5)</translation>
    </message>
    <message>
        <source>EXAMPLES OF DRIVEN MACHINES</source>
        <translation>PŘÍKLADY HNANÝCH STROJŮ</translation>
    </message>
    <message>
        <source>Driven Machines</source>
        <translation>Hnané stroje</translation>
    </message>
    <message>
        <source>generators, conveyors (belt, platform, worm),
light elevators, feed gears for machine tools,
ventilators, turbo-blowers, turbo-compressors,
mixers for constant density materials </source>
        <extracomment>Examples of a kind of loading, in lines.</extracomment>
        <translation>generátory, dopravníky (pásové, deskové, šnekové),
lehké výtahy, posuvové převody obráběcích strojů,
ventilátory, turbodmychadla, turbokompresory,
míchačky materiálů stálé hustoty </translation>
    </message>
    <message>
        <source>generators, gear pumps, rotary pumps</source>
        <translation>generátory, zubová čerpadla, rotační čerpadla</translation>
    </message>
    <message>
        <source>main drives of machine tools, heavy elevators,
turning gears of cranes, mine ventilators, mixers
for variable density materials, multi-cylinder piston
pumps, feeding pumps</source>
        <extracomment>Examples of a kind of loading, in lines.</extracomment>
        <translation>hlavní pohony obráběcích strojů, těžké výtahy,
otočné mechanismy jeřábů, důlní ventilátory, míchačky
materiálů proměnné hustoty, víceválcová pístová
čerpadla, napájecí čerpadla</translation>
    </message>
    <message>
        <source>Heavy Impact</source>
        <extracomment>A kind of loading.</extracomment>
        <translation>Silné rázy</translation>
    </message>
    <message>
        <source>presses, shears, rubber calenders, rolling mill stands,
shovel excavators, heavy centrifuges, heavy feed.
pumps, drilling rigs, briquetting presses, masticators</source>
        <extracomment>Examples of a kind of loading, in lines.</extracomment>
        <translation>lisy, nůžky, kalandry na pryž, válcovací stolice,
lopatová rypadla, těžké odstředivky, těžká napájecí
čerpadla, vrtné soupravy, briketovací lisy, hnětače</translation>
    </message>
    <message>
        <source>EXAMPLES OF PRIME MOVERS</source>
        <translation>PŘÍKLADY HNACÍCH STROJŮ</translation>
    </message>
    <message>
        <source>Prime Movers</source>
        <translation>Hnací stroje</translation>
    </message>
    <message>
        <source>electric motor, steam turbine, gas turbine</source>
        <translation>elektromotor, parní turbína, plynová turbína</translation>
    </message>
    <message>
        <source>hydraulic motor, steam turbine, gas turbine</source>
        <translation>hydromotor, parní turbína, plynová turbína</translation>
    </message>
    <message>
        <source>multi cylinder engine</source>
        <translation>víceválcový spalovací motor</translation>
    </message>
    <message>
        <source>single cylinder engine</source>
        <translation>jednoválcový spalovací motor</translation>
    </message>
</context>
<context>
    <name>gearmod::TMaterialova_tabulka</name>
    <message>
        <source>nodular cast iron</source>
        <translation>tvárná litina</translation>
    </message>
    <message>
        <source>cast carbon steel</source>
        <translation>uhlíková ocel na odlitky</translation>
    </message>
    <message>
        <source>cast alloy steel</source>
        <translation>legovaná ocel na odlitky</translation>
    </message>
    <message>
        <source>structural steel</source>
        <translation>konstrukční ocel</translation>
    </message>
    <message>
        <source>structural carbon steel</source>
        <translation>konstrukční uhlíková ocel</translation>
    </message>
    <message>
        <source>structural alloy steel</source>
        <translation>konstrukční legovaná ocel</translation>
    </message>
    <message>
        <source>structural carburizing carbon steel</source>
        <translation>cementační uhlíková ocel</translation>
    </message>
    <message>
        <source>structural carburizing alloy steel</source>
        <translation>cementační legovaná ocel</translation>
    </message>
    <message>
        <source>NiCrMo80</source>
        <translation>NiCrMo80</translation>
    </message>
    <message>
        <source>no thermal treatment</source>
        <translation>bez tepelného zpracování</translation>
    </message>
    <message>
        <source>through hardened</source>
        <translation>zušlechtěno</translation>
    </message>
    <message>
        <source>normalized</source>
        <translation>normalizačně žíháno</translation>
    </message>
    <message>
        <source>surface hardened on flanks</source>
        <translation>povrchově kaleno na bocích</translation>
    </message>
    <message>
        <source>surface contour hardened</source>
        <translation>povrchově kaleno po obrysu</translation>
    </message>
    <message>
        <source>nitrided</source>
        <translation>nitridováno</translation>
    </message>
    <message>
        <source>nitrocarburized hardened</source>
        <translation>karbonitridováno a kaleno</translation>
    </message>
    <message>
        <source>case hardened</source>
        <translation>cementováno a kaleno</translation>
    </message>
    <message>
        <source>carbo-nitrided</source>
        <translation>karbonitridováno</translation>
    </message>
    <message>
        <source> No.</source>
        <translation> Č.</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Číslo</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Materiál</translation>
    </message>
    <message>
        <source>   Label<byte value="xd"/>    ČSN</source>
        <translation>  Značka<byte value="xd"/>    ČSN</translation>
    </message>
    <message>
        <source>Label ČSN</source>
        <translation>Značka ČSN</translation>
    </message>
    <message>
        <source> Method of thermal or<byte value="xd"/>     thermochemical<byte value="xd"/>           treatment</source>
        <translation> Způsob tepelného nebo<byte value="xd"/>   chemicko-tepelného<byte value="xd"/>        zpracování</translation>
    </message>
    <message>
        <source>Method of thermal or thermochemical treatment</source>
        <translation>Způsob tepelného nebo chemicko-tepelného zpracování</translation>
    </message>
    <message>
        <source>Ultimate<byte value="xd"/>  tensile<byte value="xd"/>  stress<byte value="xd"/>   R</source>
        <translation>    Mez<byte value="xd"/>pevnosti<byte value="xd"/> v&#xa0;tahu<byte value="xd"/>   R</translation>
    </message>
    <message>
        <source>Ultimate tensile stress Rm</source>
        <translation>Mez pevnosti v tahu Rm</translation>
    </message>
    <message>
        <source>   Yield  <byte value="xd"/>    point <byte value="xd"/> R      or <byte value="xd"/>    R</source>
        <translation>    Mez<byte value="xd"/>   kluzu<byte value="xd"/> R    nebo<byte value="xd"/>    R</translation>
    </message>
    <message>
        <source>Yield point Re or Rp0,2</source>
        <translation>Mez kluzu Re nebo Rp0,2</translation>
    </message>
    <message>
        <source>   Core <byte value="xd"/>hardness<byte value="xd"/>       <byte value="xd"/>   J</source>
        <translation> Tvrdost<byte value="xd"/>  jádra<byte value="xd"/>       <byte value="xd"/>   J</translation>
    </message>
    <message>
        <source>Core hardness JHV</source>
        <translation>Tvrdost jádra JHV</translation>
    </message>
    <message>
        <source> Surface<byte value="xd"/>hardness<byte value="xd"/>    <byte value="xd"/>   V</source>
        <translation> Tvrdost<byte value="xd"/>povrchu<byte value="xd"/>    <byte value="xd"/>   V</translation>
    </message>
    <message>
        <source>Surface hardness VHV</source>
        <translation>Tvrdost povrchu VHV</translation>
    </message>
    <message>
        <source> Fatigue<byte value="xd"/> contact<byte value="xd"/>     limit</source>
        <translation>    Mez<byte value="xd"/>  únavy<byte value="xd"/> v&#xa0;dotyku</translation>
    </message>
    <message>
        <source>Fatigue contact limit σ⁰Hlim</source>
        <translation>Mez únavy v dotyku σ⁰Hlim</translation>
    </message>
    <message>
        <source>Fatigue<byte value="xd"/>bending<byte value="xd"/>    limit</source>
        <translation>    Mez<byte value="xd"/>  únavy<byte value="xd"/> v&#xa0;ohybu</translation>
    </message>
    <message>
        <source>Fatigue bending limit σ⁰Flimb</source>
        <translation>Mez únavy v ohybu σ⁰Flimb</translation>
    </message>
    <message>
        <source>Endurance numbers and material qualities</source>
        <translation>Meze únavy a vlastnosti materiálů</translation>
    </message>
    <message>
        <source>    (ČSN 01 4686 part 5, tab.12)</source>
        <translation>    (ČSN 01 4686 část 5, tab. 12)</translation>
    </message>
    <message>
        <source>Up, Down, Page Up, Page Down, Home and End select a material, Left and Right move between its values; Enter or a double click takes over its surface hardness and fatigue limits; Esc closes the table.</source>
        <translation>Šipky nahoru a dolů, Page Up, Page Down, Home a End vybírají materiál, šipky vlevo a vpravo přecházejí mezi jeho hodnotami; Enter nebo dvojklik převezme jeho tvrdost povrchu a meze únavy; Esc tabulku zavře.</translation>
    </message>
</context>
<context>
    <name>gearmod::TPudorysne_schema</name>
    <message>
        <source>Ball</source>
        <extracomment>Above the upper left figure of the drawing, over &quot;Bearing&quot;: the gear overhung outside its shaft&apos;s two ball bearings. Centred, 78 pixels wide at most.</extracomment>
        <translation>Kuličkové</translation>
    </message>
    <message>
        <source>Roller</source>
        <extracomment>Below the lower left figure of the drawing, over &quot;Bearing&quot;: the same gear on roller bearings. Centred, 78 pixels wide at most.</extracomment>
        <translation>Válečkové</translation>
    </message>
    <message>
        <source>Bearing</source>
        <extracomment>The second line of &quot;Ball Bearing&quot; and of &quot;Roller Bearing&quot; at the left of the drawing, beneath &quot;Ball&quot; or &quot;Roller&quot;. Centred, 78 pixels wide at most.</extracomment>
        <translation>ložisko</translation>
    </message>
    <message>
        <source>a gear overhung at the end of a shaft, outside the shaft&apos;s two ball bearings (left, upper figure)</source>
        <translation>kolo letmo na konci hřídele, vně obou kuličkových ložisek hřídele (vlevo, horní obrázek)</translation>
    </message>
    <message>
        <source>the same overhung gear on roller bearings (left, lower figure)</source>
        <translation>totéž letmo uložené kolo na válečkových ložiskách (vlevo, dolní obrázek)</translation>
    </message>
    <message>
        <source>in a two-stage gearbox with three shafts one above the other, the lower stage toward the right wall (upper left)</source>
        <translation>ve dvoustupňové převodovce se třemi hřídeli nad sebou, dolní stupeň u pravé stěny (vlevo nahoře)</translation>
    </message>
    <message>
        <source>in a two-stage gearbox with three shafts, the lower stage split into two pairs, one toward each wall (upper middle)</source>
        <translation>ve dvoustupňové převodovce se třemi hřídeli, dolní stupeň rozdělený na dvě soukolí, po jednom u každé stěny (uprostřed nahoře)</translation>
    </message>
    <message>
        <source>in a two-stage gearbox with two shafts in line and a countershaft below them, the stage of the countershaft&apos;s pinion near the right wall (lower right)</source>
        <translation>ve dvoustupňové převodovce se dvěma souosými hřídeli a předlohovým hřídelem pod nimi, stupeň s pastorkem předlohového hřídele u pravé stěny (vpravo dole)</translation>
    </message>
    <message>
        <source>in the gearbox with three shafts one above the other, the upper stage toward its left wall (upper left)</source>
        <translation>v převodovce se třemi hřídeli nad sebou, horní stupeň u její levé stěny (vlevo nahoře)</translation>
    </message>
    <message>
        <source>in the gearbox with the countershaft, the stage of the left in-line shaft&apos;s pinion near the left wall (lower right)</source>
        <translation>v převodovce s předlohovým hřídelem, stupeň s pastorkem levého souosého hřídele u levé stěny (vpravo dole)</translation>
    </message>
    <message>
        <source>a single-stage gearbox with two shafts and the gear pair midway between the walls (upper right)</source>
        <translation>jednostupňová převodovka se dvěma hřídeli a soukolím uprostřed mezi stěnami (vpravo nahoře)</translation>
    </message>
    <message>
        <source>the upper stage of the gearbox with the split lower stage, midway between the walls (upper middle)</source>
        <translation>horní stupeň převodovky s rozděleným dolním stupněm, uprostřed mezi stěnami (uprostřed nahoře)</translation>
    </message>
    <message>
        <source>Gear arrangements in plan view, each gear pair labelled with its scheme number.</source>
        <translation>Uspořádání soukolí v půdorysu, každé soukolí je označeno číslem svého schématu.</translation>
    </message>
    <message>
        <source>Scheme %1: %2.</source>
        <extracomment>One scheme of the drawing&apos;s description: its number and what its gear pairs show.</extracomment>
        <translation>Schéma %1: %2.</translation>
    </message>
    <message>
        <source>, or </source>
        <extracomment>Joins two places of the drawing that show the same scheme.</extracomment>
        <translation>, nebo </translation>
    </message>
    <message>
        <source>Scheme %1: %2</source>
        <extracomment>A gear pair of the drawing: its scheme number and what it shows.</extracomment>
        <translation>Schéma %1: %2</translation>
    </message>
    <message>
        <source>Transmission scheme    (ČSN 01 4686 part 4, fig.1)</source>
        <translation>Schéma uložení    (ČSN 01 4686 část 4, obr. 1)</translation>
    </message>
    <message>
        <source>Click a gear pair or its number on the drawing to take its scheme number, or move the red frame from gear pair to gear pair with the arrow keys or Tab and press Enter or Space, or type the scheme number from 1 to 7; Esc closes the window without a choice.</source>
        <translation>Klepnutím na soukolí nebo na jeho číslo na obrázku převezmete číslo jeho schématu; nebo přesuňte červený rámeček na soukolí šipkami nebo klávesou Tab a stiskněte Enter nebo mezerník; nebo napište číslo schématu od 1 do 7. Esc zavře okno bez volby.</translation>
    </message>
    <message>
        <source>Gear pairs of the drawing</source>
        <translation>Soukolí na obrázku</translation>
    </message>
    <message>
        <source>Transmission schemes</source>
        <translation>Schémata uložení</translation>
    </message>
</context>
<context>
    <name>gearmod::TTabulka_modulu</name>
    <message>
        <source>Table of normal modules [mm] by ČSN 01 4608</source>
        <translation>Tabulka normálových modulů [mm] podle ČSN 01 4608</translation>
    </message>
    <message>
        <source>Rank 1</source>
        <translation>Řada&#x2009;1</translation>
    </message>
    <message>
        <source>Rank 2</source>
        <translation>Řada&#x2009;2</translation>
    </message>
    <message>
        <source>Rank 1 - preferred</source>
        <translation>Řada 1 - prioritní</translation>
    </message>
    <message>
        <source>Rank 2 - second</source>
        <extracomment>Goes on in the next line of the legend, &quot;choice&quot;.</extracomment>
        <translation>Řada 2 - druhá</translation>
    </message>
    <message>
        <source>choice</source>
        <translation>volba</translation>
    </message>
    <message>
        <source>candidate</source>
        <extracomment>Heard after a module of the table that the estimate proposes.</extracomment>
        <translation>navržený</translation>
    </message>
</context>
</TS>
