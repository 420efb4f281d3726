# The benchmarks' generated page (bench/bench_pages.h) as UTF-8 files for measure.sh: 10M
# characters with its lines, and 100K, 250K and 1M characters as one line.
#   python3 bench/side_by_side/pages.py FOLDER
import sys
def generated(size):
    page = ('<!DOCTYPE html PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\n<html>\n<head>'
            '<title>Проверка</title></head>\n<body bgcolor="#FFFFFF">\n')
    parts=[page]; n_units=len(page); row=0
    while n_units < size:
        n=str(row%10)
        s='<table border="1" width="100%">\n'
        for r in range(8):
            s+=('<tr><td class="c'+n+'">Строка таблицы '+n+', ячейка с текстом</td><td><a href="http://example.org/page'+n+
                '.html?a=1&b=2">Ссылка номер '+n+'</a></td><td>{Примечание}</td></tr>\n')
            row+=1
        s+=('</table>\n<p>Обычный абзац текста без разметки, "в кавычках", и ещё немного '
            'слов, чтобы строка была длинной, как в настоящей странице.</p>\n')
        parts.append(s); n_units+=len(s)
    parts.append('</body>\n</html>\n')
    return ''.join(parts)
out=sys.argv[1]
open(out+'/gen10mb.html','w',encoding='utf-8').write(generated(10_000_000))
for kb in (100,250,1000):
    open(out+f'/oneline{kb}k.html','w',encoding='utf-8').write(generated(kb*1000).replace('\n',' '))
